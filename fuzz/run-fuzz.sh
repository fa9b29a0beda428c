#!/bin/sh
# Runs one fuzz target for CTest and decides whether the run passed.
#
#   run-fuzz.sh <corpus folder> "<passing exit codes>" <foreign library> <target> <arguments...>
#
# The corpus folder is emptied first, so every run explores from the committed
# seeds alone. A run passes when it ends with one of the passing exit codes and
# the log holds no sanitizer report, or when every report it holds is a crash
# whose faulting frame lies in the foreign library (give "-" for none): a
# library that is not ours, which the program only ever runs in a child process
# under limits. Each such crash is still listed at the end of the output.
corpus=$1
passing=$2
foreign=$3
shift 3

rm -rf "$corpus" && mkdir -p "$corpus" || exit 1
log="$corpus.log"
"$@" >"$log" 2>&1
code=$?
cat "$log"

# A report starts at a sanitizer's error line; its faulting frame is the first
# stack frame that is not the sanitizer's own (an intercepted memcpy, say). A
# report without a frame (an undefined-behaviour report names our own source
# line) is ours.
verdicts=$(awk -v foreign="$foreign" '
    function close_report() {
        if (!open) return
        if (foreign != "-" && index(frame, foreign) > 0) print "foreign\t" title "\t" frame
        else print "ours\t" title "\t" frame
        open = 0
    }
    /ERROR: AddressSanitizer|ERROR: UndefinedBehaviorSanitizer|runtime error:|ERROR: libFuzzer: (deadly signal|fuzz target)/ {
        close_report(); open = 1; title = $0; frame = ""; next
    }
    open && frame == "" && /^ *#[0-9]+ 0x[0-9a-f]+ in / {
        if ($0 !~ /__interceptor_|__asan_|__sanitizer|__ubsan|compiler-rt/) frame = $0
    }
    /^SUMMARY: / { close_report() }
    END { close_report() }
' "$log")

ours=$(printf '%s\n' "$verdicts" | grep -c '^ours' || true)
theirs=$(printf '%s\n' "$verdicts" | grep -c '^foreign' || true)
if [ "$theirs" -gt 0 ]; then
    echo "--- $theirs crash(es) inside $foreign, not counted:"
    printf '%s\n' "$verdicts" | grep '^foreign' | cut -f2-
fi
if [ "$ours" -gt 0 ]; then
    echo "--- $ours fault(s) of our own code:"
    printf '%s\n' "$verdicts" | grep '^ours' | cut -f2-
    exit 1
fi
case " $passing " in *" $code "*) exit 0 ;; esac
# A fork-mode run that ignores crashes ends with the code of its last job.
[ "$theirs" -gt 0 ] && exit 0
echo "--- the fuzzer ended with exit code $code"
exit "$code"
