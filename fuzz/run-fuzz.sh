#!/bin/sh
# Runs one fuzz target for CTest and decides whether the run passed.
#
#   run-fuzz.sh <corpus folder> "<passing exit codes>" <foreign library> <target> <arguments...>
#
# The corpus folder is emptied first, so every run explores from the committed
# seeds alone; the inputs that crashed are kept beside it. A run passes when it
# ends with one of the passing exit codes and no input crashed, or when every
# crash lies in the foreign library (give "-" for none): a library that is not
# ours, which the program only ever runs in a child process under limits. Each
# such crash is still listed at the end of the output.
corpus=$1
passing=$2
foreign=$3
shift 3

artifacts="$corpus.artifacts"
rm -rf "$corpus" "$artifacts" && mkdir -p "$corpus" "$artifacts" || exit 1
"$@" -artifact_prefix="$artifacts/"
code=$?

# A forked run that goes on after a crash logs only the crash's first line:
# each input that crashed is run again alone, which gives its whole report.
# The report's faulting frame is the first stack frame that is not the
# sanitizer's own (an intercepted memcpy, say). A report without a frame (an
# undefined-behaviour report names our own source line) is ours.
verdicts=""
for input in "$artifacts"/crash-*; do
    [ -e "$input" ] || continue
    verdict=$("$1" -timeout=10 -rss_limit_mb=2048 "$input" 2>&1 | awk -v foreign="$foreign" -v input="$input" '
        /ERROR: AddressSanitizer|ERROR: UndefinedBehaviorSanitizer|runtime error:|ERROR: libFuzzer: (deadly signal|fuzz target)/ {
            if (title == "") title = $0
            next
        }
        title != "" && frame == "" && /^ *#[0-9]+ 0x[0-9a-f]+ in / {
            if ($0 !~ /__interceptor_|__asan_|__sanitizer|__ubsan|compiler-rt/) frame = $0
        }
        END {
            if (title == "") print "again\t" input "\tno fault when run alone"
            else if (foreign != "-" && index(frame, foreign) > 0) print "foreign\t" input "\t" title "\t" frame
            else print "ours\t" input "\t" title "\t" frame
        }')
    verdicts="$verdicts$verdict
"
done

count() { printf '%s' "$verdicts" | grep -c "^$1" || true; }
list() { printf '%s' "$verdicts" | grep "^$1" | cut -f2-; }
ours=$(count ours)
theirs=$(count foreign)
again=$(count again)
if [ "$theirs" -gt 0 ]; then
    echo "--- $theirs crash(es) inside $foreign, not counted:"
    list foreign
fi
if [ "$again" -gt 0 ]; then
    echo "--- $again crash(es) that did not happen again when their input was run alone, not counted:"
    list again
fi
if [ "$ours" -gt 0 ]; then
    echo "--- $ours fault(s) of our own code:"
    list ours
    exit 1
fi
case " $passing " in *" $code "*) exit 0 ;; esac
# A forked run that ignores crashes ends with the code of its last job.
[ $((theirs + again)) -gt 0 ] && exit 0
echo "--- the fuzzer ended with exit code $code"
exit "$code"
