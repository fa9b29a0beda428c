/*
 * Turns RTF bytes into the text, pictures, fields and page settings of a Document. One pass splits
 * the bytes into braces, control words, symbols and characters, while a stack of groups holds the
 * formatting and destination in force. Body text gathers in a pending paragraph that \par writes
 * through a cursor; paragraphs of a table wait in cells until \row builds the row. Pictures,
 * shapes, fields and headers remember the depth of their group and are finished when closeGroup()
 * reaches it. The whole pass runs inside edit blocks.
 */
#include "RtfReader.h"

#include "Document.h"
#include "DocumentFormats.h"
#include "LayoutUnits.h"
#include "RichTextError.h"
#include "TextCodePage.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <limits>
#include <vector>

namespace richtext {

namespace {

// Bounds on what a file can make the parser store or apply. Fonts, colours and tabs past their
// number are dropped without an error. MaximumTwips is 126720, which is 88 inches, and
// MaximumHalfPoints is 1638 points.
constexpr int MaximumFonts = 4096;
constexpr int MaximumColours = 4096;
constexpr int MaximumTabs = 64;
constexpr int MaximumTwips = 31680 * 4;
constexpr int MaximumHalfPoints = 3276;

// Control characters and the object mark are not text of a document, however
// they arrive (\uN, \'hh or a code page's decoding); the writer could not
// write them back either.
bool isDocumentText(QChar c)
{
    return (c.unicode() >= 0x20 || c == u'\t') && c != QChar::ObjectReplacementCharacter && c.unicode() < 0xFFFE;
}

// Where the characters of a group go. A nested group inherits the destination of the group around
// it, so everything inside a skipped group is skipped too.
enum class Dest {
    Body,
    Skip,
    FontTable,
    ColourTable,
    FieldInstruction,
    FieldData,
    Picture,
    ShapeInstruction,
    ShapeName,
    ShapeValue,
};

// Character formatting as RTF states it, with font and colours still as table numbers. It becomes
// a text format only in charFormat(), when the paragraph is written.
struct CharState
{
    // -1 means that no \f has been seen, and the default font of the document applies.
    int font = -1;
    // RTF counts font sizes in half points, so 24 is 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0;
    int background = 0;
    int vertical = 0; // 1 superscript, 2 subscript
    bool caps = false;
    bool smallCaps = false;
    int field = 0; // the merge field the text belongs to

    // Compares all fields. text() uses it to join neighbouring pieces into one run, and
    // charFormat() to reuse its last result, so a new field here takes part in both.
    bool operator==(const CharState &) const = default;
};

// Paragraph formatting in twips. It belongs to the group, like the character state, and a
// paragraph takes the values in force at its end, not those at its start.
struct ParaState
{
    int align = 0; // 0 left, 1 centre, 2 right, 3 justify
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    // Read together with lineMultiple in blockFormat(): 240ths of a line when that is set,
    // otherwise a least height if positive and an exact height if negative.
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    int tabKind = 0; // of the next \tx: 0 left, 1 centre, 2 right, 3 decimal
    QList<QTextOption::Tab> tabs;
};

// A stretch of a paragraph in one format: either text or a picture.
struct Run
{
    QString text;
    CharState format;
    QString image; // a picture's name, with the text empty
    QSize imageTwips;
};

// A paragraph collected in memory. Nothing of it reaches the document before it ends, because its
// formatting and its place inside or outside a table are settled only then.
struct Para
{
    ParaState format;
    // Format of the paragraph's end mark, which becomes the character format of the block.
    CharState mark;
    QList<Run> runs;
    QList<FixedPicture> shapes;
    bool pageBreak = false;

    bool isEmpty() const { return runs.isEmpty() && shapes.isEmpty(); }
};

// One cell of a row definition. The \cl words fill it before the \cellx that completes it, and its
// right edge is measured from the same origin as the row's left edge, so a width is the difference
// of two edges.
struct CellDef
{
    int right = 0;
    bool mergeFirst = false;
    bool merged = false;
    bool verticalFirst = false;
    bool verticalMerged = false;
    int background = 0;
    int verticalAlign = 0;
};

// The definition that \trowd starts. It stays in force after \row, so following rows without a
// \trowd of their own use it again.
struct RowDef
{
    QList<CellDef> cells;
    int gap = DocumentFormats::DefaultCellPadding;
    int left = 0;
    int border = 0;
    bool centred = false;
};

// The text being written: the body or a header or footer, each with its
// current paragraph and the table being built.
struct Output
{
    QTextDocument *text = nullptr;
    QTextCursor cursor;
    Para para;
    // Set by \page or \sect and used up by the next paragraph that flushParagraph() writes, since
    // the text document knows a page break only as a property of a paragraph.
    bool breakPending = false;
    // Number of open groups when a header or footer began; the body keeps 0 and is never closed by
    // a group.
    int depth = 0;
    // the table being built
    QTextTable *table = nullptr;
    RowDef row;
    CellDef cell;
    // Finished cells of the current row, each a list of paragraphs; the cell still being filled
    // gathers in cellParas.
    QList<QList<Para>> cells;
    QList<Para> cellParas;
    QList<int> verticalStart; // per column, the row where a vertical merge began
};

// A field between its \field word and the end of that group. Fields can nest, so they form a
// stack, and the instruction, data and result apply to the innermost one.
struct FieldContext
{
    int depth = 0;
    QString instruction;
    QString data;
    bool hasData = false;
    bool hasResult = false;
    int id = 0;
    QString name;
    // Character state at \field, used for the text of a field that brings no result.
    CharState format;
};

// A picture whose group is open. Its size words, kind and data may come in any order, so nothing
// is worked out before the group closes.
struct PictureContext
{
    int depth = 0;
    Picture::Kind kind = Picture::Kind::Png;
    bool known = false;
    int goalWidth = 0;
    int goalHeight = 0;
    int width = 0;
    int height = 0;
    int scaleX = 100;
    int scaleY = 100;
    QByteArray bytes;
    // First hex digit of a byte that waits for its second, or -1 when none is waiting.
    int nibble = -1;
    bool overflow = false;
};

// A drawing shape whose group is open. RTF gives its edges, and endShape() turns the right and
// bottom ones into a width and a height.
struct ShapeContext
{
    int depth = 0;
    FixedPicture picture;
    int right = 0;
    int bottom = 0;
    QString propertyName;
    bool hasPicture = false;
    Picture content;
};

// What a brace saves and restores. openGroup() copies the whole record and closeGroup() drops the
// copy, which undoes any formatting made inside.
struct Group
{
    Dest dest = Dest::Body;
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;
};

// An entry of the font table; a code page of 0 leaves the choice to the document's own code page.
struct FontEntry
{
    QString name;
    int codePage = 0;
    bool symbol = false;
};

// The control words the parser tells apart. Spellings that are to act alike share one value, for
// example the different underline styles, which are all read as a plain underline.
enum Word : int {
    W_Unknown,
    W_rtf, W_ansicpg, W_deff, W_uc, W_u, W_fonttbl, W_colortbl, W_f, W_fcharset, W_red, W_green, W_blue,
    W_par, W_pard, W_plain, W_b, W_i, W_ul, W_ulnone, W_strike, W_fs, W_cf, W_cb, W_highlight, W_super, W_sub, W_nosupersub,
    W_caps, W_scaps, W_ql, W_qc, W_qr, W_qj, W_li, W_ri, W_fi, W_sb, W_sa, W_sl, W_slmult, W_pagebb, W_tx, W_tqc, W_tqr, W_tqdec,
    W_tab, W_line, W_page, W_sect, W_sbknone, W_emdash, W_endash, W_bullet, W_lquote, W_rquote, W_ldblquote, W_rdblquote,
    W_enspace, W_emspace, W_paperw, W_paperh, W_margl, W_margr, W_margt, W_margb, W_headery, W_footery,
    W_field, W_fldinst, W_fldrslt, W_cbxfielddata, W_pict, W_pngblip, W_jpegblip, W_dibitmap, W_wbitmap, W_emfblip, W_wmetafile,
    W_picw, W_pich, W_picwgoal, W_pichgoal, W_picscalex, W_picscaley, W_bin, W_shppict, W_nonshppict,
    W_shp, W_shpinst, W_shprslt, W_sp, W_sn, W_sv, W_shpleft, W_shptop, W_shpright, W_shpbottom,
    W_shpbxpage, W_shpbxmargin, W_shpbxcolumn, W_shpbypage, W_shpbymargin, W_shpbypara,
    W_header, W_headerl, W_headerr, W_headerf, W_footer, W_footerl, W_footerr, W_footerf, W_titlepg,
    W_trowd, W_cellx, W_cell, W_row, W_intbl, W_trgaph, W_trleft, W_trqc, W_clmgf, W_clmrg, W_clvmgf, W_clvmrg, W_clcbpat,
    W_clvertalt, W_clvertalc, W_clvertalb, W_brdrs, W_brdrw, W_brdrnone, W_nestcell, W_nestrow, W_listtext, W_pntext,
    W_skipped, W_nbsp_word,
};

const QHash<QByteArray, int> &words()
{
    // Built once, on first use, and shared by later parsers. Names are case-sensitive, and a name
    // not found here counts as W_Unknown.
    static const QHash<QByteArray, int> table = [] {
        QHash<QByteArray, int> t;
        const std::pair<const char *, int> list[] = {
            {"rtf", W_rtf}, {"ansicpg", W_ansicpg}, {"deff", W_deff}, {"uc", W_uc}, {"u", W_u}, {"fonttbl", W_fonttbl},
            {"colortbl", W_colortbl}, {"f", W_f}, {"fcharset", W_fcharset}, {"red", W_red}, {"green", W_green}, {"blue", W_blue},
            {"par", W_par}, {"pard", W_pard}, {"plain", W_plain}, {"b", W_b}, {"i", W_i}, {"ul", W_ul}, {"ulw", W_ul},
            {"uld", W_ul}, {"uldb", W_ul}, {"uldash", W_ul}, {"ulth", W_ul}, {"ulwave", W_ul}, {"ulnone", W_ulnone},
            {"strike", W_strike}, {"striked", W_strike}, {"fs", W_fs}, {"cf", W_cf}, {"cb", W_cb}, {"chcbpat", W_cb},
            {"highlight", W_highlight}, {"super", W_super}, {"sub", W_sub}, {"nosupersub", W_nosupersub}, {"caps", W_caps},
            {"scaps", W_scaps}, {"ql", W_ql}, {"qc", W_qc}, {"qr", W_qr}, {"qj", W_qj}, {"li", W_li}, {"lin", W_li},
            {"ri", W_ri}, {"rin", W_ri}, {"fi", W_fi}, {"sb", W_sb}, {"sa", W_sa}, {"sl", W_sl}, {"slmult", W_slmult},
            {"pagebb", W_pagebb}, {"tx", W_tx}, {"tqc", W_tqc}, {"tqr", W_tqr}, {"tqdec", W_tqdec}, {"tab", W_tab},
            {"line", W_line}, {"page", W_page}, {"sect", W_sect}, {"sbknone", W_sbknone}, {"emdash", W_emdash},
            {"endash", W_endash}, {"bullet", W_bullet}, {"lquote", W_lquote}, {"rquote", W_rquote}, {"ldblquote", W_ldblquote},
            {"rdblquote", W_rdblquote}, {"enspace", W_enspace}, {"emspace", W_emspace}, {"paperw", W_paperw},
            {"paperh", W_paperh}, {"margl", W_margl}, {"margr", W_margr}, {"margt", W_margt}, {"margb", W_margb},
            {"pgwsxn", W_paperw}, {"pghsxn", W_paperh}, {"marglsxn", W_margl}, {"margrsxn", W_margr}, {"margtsxn", W_margt},
            {"margbsxn", W_margb}, {"headery", W_headery}, {"footery", W_footery}, {"field", W_field}, {"fldinst", W_fldinst},
            {"fldrslt", W_fldrslt}, {"cbxfielddata", W_cbxfielddata}, {"pict", W_pict}, {"pngblip", W_pngblip},
            {"jpegblip", W_jpegblip}, {"dibitmap", W_dibitmap}, {"wbitmap", W_wbitmap}, {"emfblip", W_emfblip},
            {"wmetafile", W_wmetafile}, {"picw", W_picw}, {"pich", W_pich}, {"picwgoal", W_picwgoal}, {"pichgoal", W_pichgoal},
            {"picscalex", W_picscalex}, {"picscaley", W_picscaley}, {"bin", W_bin}, {"shppict", W_shppict},
            {"nonshppict", W_nonshppict}, {"shp", W_shp}, {"shpinst", W_shpinst}, {"shprslt", W_shprslt}, {"sp", W_sp},
            {"sn", W_sn}, {"sv", W_sv}, {"shpleft", W_shpleft}, {"shptop", W_shptop}, {"shpright", W_shpright},
            {"shpbottom", W_shpbottom}, {"shpbxpage", W_shpbxpage}, {"shpbxmargin", W_shpbxmargin},
            {"shpbxcolumn", W_shpbxcolumn}, {"shpbypage", W_shpbypage}, {"shpbymargin", W_shpbymargin},
            {"shpbypara", W_shpbypara}, {"header", W_header}, {"headerl", W_headerl}, {"headerr", W_headerr},
            {"headerf", W_headerf}, {"footer", W_footer}, {"footerl", W_footerl}, {"footerr", W_footerr},
            {"footerf", W_footerf}, {"titlepg", W_titlepg}, {"trowd", W_trowd}, {"cellx", W_cellx}, {"cell", W_cell},
            {"row", W_row}, {"intbl", W_intbl}, {"trgaph", W_trgaph}, {"trleft", W_trleft}, {"trqc", W_trqc},
            {"clmgf", W_clmgf}, {"clmrg", W_clmrg}, {"clvmgf", W_clvmgf}, {"clvmrg", W_clvmrg}, {"clcbpat", W_clcbpat},
            {"clvertalt", W_clvertalt}, {"clvertalc", W_clvertalc}, {"clvertalb", W_clvertalb}, {"brdrs", W_brdrs},
            {"brdrth", W_brdrs}, {"brdrdb", W_brdrs}, {"brdrw", W_brdrw}, {"brdrnone", W_brdrnone}, {"brdrnil", W_brdrnone},
            {"nestcell", W_nestcell}, {"nestrow", W_nestrow}, {"listtext", W_listtext}, {"pntext", W_pntext},
            // destinations whose content is not text of the document
            {"info", W_skipped}, {"stylesheet", W_skipped}, {"listtable", W_skipped}, {"listoverridetable", W_skipped},
            {"revtbl", W_skipped}, {"rsidtbl", W_skipped}, {"generator", W_skipped}, {"footnote", W_skipped},
            {"annotation", W_skipped}, {"xmlnstbl", W_skipped}, {"themedata", W_skipped}, {"colorschememapping", W_skipped},
            {"latentstyles", W_skipped}, {"datastore", W_skipped}, {"objdata", W_skipped}, {"pgdsctbl", W_skipped},
            {"filetbl", W_skipped}, {"mmathPr", W_skipped}, {"background", W_skipped}, {"nesttableprops", W_skipped},
            {"pnseclvl", W_skipped}, {"atnid", W_skipped}, {"atnauthor", W_skipped}, {"template", W_skipped},
            {"userprops", W_skipped}, {"docvar", W_skipped}, {"fldtype", W_skipped}, {"do", W_skipped},
        };
        for (const auto &[name, id] : list)
            t.insert(name, id);
        return t;
    }();
    return table;
}

// Keeps lengths in a range where the sums and products made from them later still fit an int.
// Passing 0 as the low bound also turns negative lengths into 0.
int clampTwips(int value, int low = -MaximumTwips, int high = MaximumTwips)
{
    return qBound(low, value, high);
}

// The state of one pass over one document. The stacks and flags are not reset by run(), so a
// parser serves a single call, and it refers to the bytes without copying them, so they have to
// outlive it.
class Parser
{
public:
    Parser(Document &document, const QByteArray &bytes)
        : m_document(document), m_bytes(bytes)
    {
    }

    void run();

private:
    void openGroup();
    void closeGroup();
    void controlWord(const QByteArray &name, bool hasParameter, int parameter);
    void controlSymbol(char c);
    void byte(char c);
    void hexByte(int value);
    void text(const QString &s);
    void flushBytes();
    void skipBinary(int count);

    Group &group() { return m_groups.last(); }
    Output &output() { return m_outputs.last(); }
    void setDestination(Dest dest) { group().dest = dest; }
    void beginOutput(Part part, int flag);

    void endParagraph();
    void flushParagraph(Output &out, const Para &para);
    void writePara(QTextCursor &cursor, const Para &para);
    void endCell();
    void endRow();
    void closeTable(Output &out);
    void pageBreak();

    QTextCharFormat charFormat(const CharState &state);
    QTextBlockFormat blockFormat(const Para &para) const;
    QColor colour(int index) const;
    int codePage() const;

    void beginField();
    void startFieldResult();
    void endField();
    void endPicture();
    void endShape();

    Document &m_document;
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    QList<Group> m_groups;
    // The first entry is the body and stays to the end; a header or footer is pushed on top for as
    // long as its group is open.
    QList<Output> m_outputs;
    QList<FieldContext> m_fields;
    QList<PictureContext> m_pictures;
    QList<ShapeContext> m_shapes;
    QList<FontEntry> m_fonts;
    QHash<int, int> m_fontIndex; // \fN to entry
    QHash<int, QString> m_fieldData; // merge field id to its data
    // Number of the \f whose name is being read in the font table, or -1 before the first one.
    int m_fontTableCurrent = -1;
    QString m_fontName;
    QList<QColor> m_colours;
    // -1 marks a component that the current colour entry has not stated.
    int m_red = -1, m_green = -1, m_blue = -1;
    int m_defaultFont = 0;
    int m_codePage = 1252;
    bool m_ignorable = false;
    int m_skipCount = 0;
    // Encoded characters waiting to be decoded together, since in a double-byte code page one byte
    // alone may be half a character.
    QByteArray m_pendingBytes;
    int m_pendingCodePage = 1252;
    PageSettings m_settings;
    int m_headerFooterFlags = 0;
    bool m_sectionContinuous = false;
    bool m_finished = false;
    // Result of the last charFormat() call, valid for m_cachedState only once m_hasCache is set.
    QTextCharFormat m_cachedFormat;
    CharState m_cachedState;
    bool m_hasCache = false;
};

void Parser::run()
{
    qsizetype start = 0;
    // White space before the opening brace is tolerated; anything else in front makes the file
    // count as no RTF.
    while (start < m_bytes.size() && (m_bytes[start] == ' ' || m_bytes[start] == '\r' || m_bytes[start] == '\n' || m_bytes[start] == '\t'))
        ++start;
    if (!m_bytes.mid(start, 5).startsWith("{\\rtf"))
        throw Error(ErrorNumber::DamagedDocument, QStringLiteral("The file is not an RTF document."));
    m_at = start;
    Output body;
    body.text = m_document.body();
    body.cursor = QTextCursor(body.text);
    m_outputs.append(body);

    const qsizetype n = m_bytes.size();
    while (m_at < n && !m_finished) {
        const char c = m_bytes[m_at];
        if (c == '{') {
            ++m_at;
            // Pending bytes are flushed before the group changes, because their decoding and their
            // formatting depend on the state of the group they were read in.
            flushBytes();
            openGroup();
        } else if (c == '}') {
            ++m_at;
            flushBytes();
            closeGroup();
        } else if (c == '\\') {
            ++m_at;
            if (m_at >= n)
                break;
            const char next = m_bytes[m_at];
            if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
                const qsizetype nameStart = m_at;
                while (m_at < n && ((m_bytes[m_at] >= 'a' && m_bytes[m_at] <= 'z') || (m_bytes[m_at] >= 'A' && m_bytes[m_at] <= 'Z')))
                    ++m_at;
                // No name in the table is as long as 32 letters, so cutting a longer one cannot
                // turn it into a known word.
                const QByteArray name = m_bytes.mid(nameStart, qMin<qsizetype>(m_at - nameStart, 32));
                bool negative = false;
                // A minus sign belongs to the word only if a digit follows; otherwise it stays in
                // the input and is read as text.
                if (m_at < n && m_bytes[m_at] == '-' && m_at + 1 < n && m_bytes[m_at + 1] >= '0' && m_bytes[m_at + 1] <= '9') {
                    negative = true;
                    ++m_at;
                }
                qint64 value = 0;
                int digits = 0;
                while (m_at < n && m_bytes[m_at] >= '0' && m_bytes[m_at] <= '9') {
                    // Digits after the tenth are passed over without being added, so the 64-bit
                    // value cannot overflow.
                    if (digits < 10)
                        value = value * 10 + (m_bytes[m_at] - '0');
                    ++digits;
                    ++m_at;
                }
                // One space ends a control word and is part of it; a second space is text.
                if (m_at < n && m_bytes[m_at] == ' ')
                    ++m_at;
                // The smallest int is left out, so the parameter can be negated without overflow.
                value = qBound(qint64(std::numeric_limits<int>::min() + 1), negative ? -value : value, qint64(std::numeric_limits<int>::max()));
                if (name != "u" && name != "bin")
                    flushBytes();
                controlWord(name, digits > 0, int(value));
            } else {
                ++m_at;
                controlSymbol(next);
            }
        } else if (c == '\r' || c == '\n') {
            // Line ends in the file only break up the source and carry no meaning; paragraphs come
            // from \par.
            ++m_at;
        } else {
            ++m_at;
            byte(c);
        }
    }
    flushBytes();
    // A file cut short ends its open groups.
    while (m_groups.size() > 0 && !m_finished)
        closeGroup();
    Output &out = m_outputs.first();
    if (out.table) {
        if (!out.cellParas.isEmpty() || !out.para.isEmpty())
            endCell();
        if (!out.cells.isEmpty())
            endRow();
        closeTable(out);
    }
    // The last paragraph needs no \par. It is written into the block that the preceding \par
    // opened, or into the first block of the body.
    flushParagraph(out, out.para);
    m_document.recordLoadedPageSettings(m_settings);
    m_document.setHeaderFooterFlags(m_headerFooterFlags);
}

void Parser::openGroup()
{
    // The limit bounds the stack of groups, which holds a full copy of the formatting for every
    // open brace.
    if (m_groups.size() >= RtfReader::MaximumDepth)
        throw Error(ErrorNumber::DamagedDocument, QStringLiteral("The RTF document nests its groups too deeply."));
    // The outermost group starts from the defaults, each other one from the state of the group
    // around it.
    m_groups.append(m_groups.isEmpty() ? Group{} : m_groups.last());
    m_ignorable = false;
    m_skipCount = 0;
}

void Parser::closeGroup()
{
    if (m_groups.isEmpty()) {
        m_finished = true;
        return;
    }
    // Taken before the group is removed, to match the depth each context stored when it was opened
    // in this group. The endings below have to run first as well, because they read the group's
    // formatting and destination.
    const int depth = int(m_groups.size());
    // A picture ends before a shape or field of the same depth, so that its content is already in
    // place when they finish.
    if (!m_pictures.isEmpty() && m_pictures.last().depth == depth)
        endPicture();
    if (!m_shapes.isEmpty() && m_shapes.last().depth == depth)
        endShape();
    if (!m_fields.isEmpty() && m_fields.last().depth == depth)
        endField();
    if (m_outputs.size() > 1 && m_outputs.last().depth == depth) {
        // Taken off the stack first, so that what follows goes to the text around the header or
        // footer again.
        Output out = m_outputs.takeLast();
        if (out.table)
            closeTable(out);
        if (!out.para.isEmpty())
            flushParagraph(out, out.para);
    }
    if (group().dest == Dest::FontTable && m_fontTableCurrent >= 0 && !m_fontName.trimmed().isEmpty()) {
        // an entry closed without its semicolon
        text(QStringLiteral(";"));
    }
    m_groups.removeLast();
    m_skipCount = 0;
    // The document ends with its outermost group; bytes after that brace are not read.
    if (m_groups.isEmpty())
        m_finished = true;
}

void Parser::beginOutput(Part part, int flag)
{
    // The first header or footer of each kind is the one kept. Those of later sections are
    // skipped, and left and right page variants count as the same kind as the plain one.
    if (m_headerFooterFlags & flag) {
        setDestination(Dest::Skip);
        return;
    }
    m_headerFooterFlags |= flag;
    Output out;
    out.text = m_document.part(part);
    out.cursor = QTextCursor(out.text);
    // closeGroup() ends this output when the group that holds the header word closes.
    out.depth = int(m_groups.size());
    m_outputs.append(out);
    // The new text starts with plain paragraph settings, so that indents of the body around it do
    // not carry over. Character formatting is inherited as usual.
    group().para = ParaState{};
    group().dest = Dest::Body;
}

void Parser::controlWord(const QByteArray &name, bool hasParameter, int value)
{
    // The mark set by \* holds for the next control word only, so it is taken and cleared here
    // before anything can return.
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    const int word = words().value(name, W_Unknown);
    // A toggle without a number means on: \b gives 1 and \b0 gives 0.
    const int flag = hasParameter ? value : 1;
    if (m_groups.isEmpty())
        return;
    Group &g = group();

    // Handled even in a skipped group, because raw data may contain braces and backslashes that
    // would upset the grouping if they were read as RTF.
    if (word == W_bin) {
        skipBinary(hasParameter ? value : 0);
        return;
    }
    if (g.dest == Dest::Skip)
        return;
    if (word == W_u) {
        int code = value;
        if (code < 0)
            code += 65536;
        if (g.dest == Dest::Picture)
            return;
        flushBytes();
        const QChar unit(char16_t(code & 0xFFFF));
        if (isDocumentText(unit))
            text(QString(unit));
        m_skipCount = g.unicodeSkip;
        return;
    }
    m_skipCount = 0;

    CharState &c = g.chars;
    ParaState &p = g.para;
    switch (word) {
    case W_rtf: return;
    case W_ansicpg: m_codePage = value > 0 ? value : 1252; return;
    case W_deff: m_defaultFont = value; return;
    case W_uc: g.unicodeSkip = qBound(0, value, 10); return;
    case W_fonttbl: setDestination(Dest::FontTable); return;
    case W_colortbl: setDestination(Dest::ColourTable); return;
    case W_f:
        if (g.dest == Dest::FontTable) {
            m_fontTableCurrent = value;
            m_fontName.clear();
            // A number defined twice keeps one entry, and the later name replaces the earlier.
            // Once the table is full, new numbers get no entry and their text is written without a
            // font name.
            if (m_fonts.size() < MaximumFonts && !m_fontIndex.contains(value)) {
                m_fontIndex.insert(value, int(m_fonts.size()));
                m_fonts.append(FontEntry{});
            }
        } else {
            c.font = value;
        }
        return;
    case W_fcharset:
        if (g.dest == Dest::FontTable && m_fontIndex.contains(m_fontTableCurrent)) {
            FontEntry &font = m_fonts[m_fontIndex.value(m_fontTableCurrent)];
            font.codePage = TextCodePage::ofCharset(value);
            // Charset 2 is the symbol charset, whose bytes are not letters of a code page;
            // codePage() and flushBytes() treat such a font separately.
            font.symbol = value == 2;
        }
        return;
    case W_red: m_red = qBound(0, value, 255); return;
    case W_green: m_green = qBound(0, value, 255); return;
    case W_blue: m_blue = qBound(0, value, 255); return;
    case W_par: endParagraph(); return;
    case W_pard: p = ParaState{}; return;
    case W_plain: {
        // The field number is no formatting of the file's making. A \plain inside a field result
        // must not cut the rest of the text loose from its field.
        const int field = c.field;
        c = CharState{};
        c.field = field;
        return;
    }
    case W_b: c.bold = flag != 0; return;
    case W_i: c.italic = flag != 0; return;
    case W_ul: c.underline = flag != 0; return;
    case W_ulnone: c.underline = false; return;
    case W_strike: c.strike = flag != 0; return;
    case W_fs: c.halfPoints = qBound(2, hasParameter ? value : 24, MaximumHalfPoints); return;
    case W_cf: c.colour = qMax(0, value); return;
    case W_cb:
    case W_highlight: c.background = qMax(0, value); return;
    case W_super: c.vertical = 1; return;
    case W_sub: c.vertical = 2; return;
    case W_nosupersub: c.vertical = 0; return;
    case W_caps: c.caps = flag != 0; return;
    case W_scaps: c.smallCaps = flag != 0; return;
    case W_ql: p.align = 0; return;
    case W_qc: p.align = 1; return;
    case W_qr: p.align = 2; return;
    case W_qj: p.align = 3; return;
    case W_li: p.left = clampTwips(value); return;
    case W_ri: p.right = clampTwips(value); return;
    case W_fi: p.first = clampTwips(value); return;
    case W_sb: p.before = clampTwips(value, 0); return;
    case W_sa: p.after = clampTwips(value, 0); return;
    case W_sl: p.lineSpacing = clampTwips(value); return;
    case W_slmult: p.lineMultiple = value != 0; return;
    case W_pagebb: p.pageBreakBefore = flag != 0; return;
    case W_tqc: p.tabKind = 1; return;
    case W_tqr: p.tabKind = 2; return;
    case W_tqdec: p.tabKind = 3; return;
    case W_tx:
        // The kind of a tab stop comes before its position, as in \tqc\tx2880 for a centred stop
        // at two inches. It is reset below even when the stop is dropped, so it cannot reach the
        // next one.
        if (p.tabs.size() < MaximumTabs) {
            const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
                                                   QTextOption::DelimiterTab};
            QTextOption::Tab tab(LayoutUnits::toFormat(clampTwips(value, 0)), types[p.tabKind]);
            if (p.tabKind == 3)
                tab.delimiter = QLatin1Char('.');
            p.tabs.append(tab);
        }
        p.tabKind = 0;
        return;
    case W_tab: text(QStringLiteral("\t")); return;
    case W_line: text(QString(QChar::LineSeparator)); return;
    // Nested tables are flattened into the cell around them: their cells are separated by tabs and
    // their rows by line breaks.
    case W_nestcell: text(QStringLiteral("\t")); return;
    case W_nestrow: text(QString(QChar::LineSeparator)); return;
    case W_emdash: text(QString(QChar(0x2014))); return;
    case W_endash: text(QString(QChar(0x2013))); return;
    case W_bullet: text(QString(QChar(0x2022))); return;
    case W_lquote: text(QString(QChar(0x2018))); return;
    case W_rquote: text(QString(QChar(0x2019))); return;
    case W_ldblquote: text(QString(QChar(0x201C))); return;
    case W_rdblquote: text(QString(QChar(0x201D))); return;
    case W_enspace: text(QString(QChar(0x2002))); return;
    case W_emspace: text(QString(QChar(0x2003))); return;
    case W_page: pageBreak(); return;
    case W_sbknone: m_sectionContinuous = true; return;
    case W_sect:
        // A section starts on a new page unless \sbknone was read since the last \sect.
        if (!m_sectionContinuous)
            pageBreak();
        m_sectionContinuous = false;
        return;
    // The first value above 0 wins for each page setting, so sizes stated again for a later
    // section do not replace it.
    case W_paperw: if (m_settings.width == 0) m_settings.width = clampTwips(value, 0); return;
    case W_paperh: if (m_settings.height == 0) m_settings.height = clampTwips(value, 0); return;
    case W_margl: if (m_settings.left == 0) m_settings.left = clampTwips(value, 0); return;
    case W_margr: if (m_settings.right == 0) m_settings.right = clampTwips(value, 0); return;
    case W_margt: if (m_settings.top == 0) m_settings.top = clampTwips(value, 0); return;
    case W_margb: if (m_settings.bottom == 0) m_settings.bottom = clampTwips(value, 0); return;
    case W_headery: case W_footery: return;
    case W_field: beginField(); return;
    case W_fldinst:
        // An instruction outside a field has nowhere to be stored, so its group is skipped and
        // does not show up as text.
        if (!m_fields.isEmpty())
            setDestination(Dest::FieldInstruction);
        else
            setDestination(Dest::Skip);
        return;
    case W_cbxfielddata:
        if (!m_fields.isEmpty()) {
            setDestination(Dest::FieldData);
            m_fields.last().hasData = true;
        } else {
            setDestination(Dest::Skip);
        }
        return;
    case W_fldrslt: startFieldResult(); return;
    case W_pict: {
        PictureContext picture;
        picture.depth = int(m_groups.size());
        m_pictures.append(picture);
        setDestination(Dest::Picture);
        return;
    }
    case W_pngblip: case W_jpegblip: case W_dibitmap: case W_wbitmap: case W_emfblip: case W_wmetafile:
        if (!m_pictures.isEmpty()) {
            PictureContext &picture = m_pictures.last();
            picture.known = true;
            picture.kind = word == W_pngblip    ? Picture::Kind::Png
                           : word == W_jpegblip ? Picture::Kind::Jpeg
                           : word == W_emfblip  ? Picture::Kind::Emf
                           : word == W_wmetafile ? Picture::Kind::Wmf
                                                 : Picture::Kind::Bitmap;
        }
        return;
    case W_picw: if (!m_pictures.isEmpty()) m_pictures.last().width = clampTwips(value, 0); return;
    case W_pich: if (!m_pictures.isEmpty()) m_pictures.last().height = clampTwips(value, 0); return;
    case W_picwgoal: if (!m_pictures.isEmpty()) m_pictures.last().goalWidth = clampTwips(value, 0); return;
    case W_pichgoal: if (!m_pictures.isEmpty()) m_pictures.last().goalHeight = clampTwips(value, 0); return;
    case W_picscalex: if (!m_pictures.isEmpty()) m_pictures.last().scaleX = qBound(1, value, 1000); return;
    case W_picscaley: if (!m_pictures.isEmpty()) m_pictures.last().scaleY = qBound(1, value, 1000); return;
    // Listed as a known word so that the \* before it does not skip the group. The \nonshppict
    // group repeats the same picture for other readers and is skipped, which keeps the picture
    // from appearing twice.
    case W_shppict: return; // its picture is the one to take
    case W_nonshppict: setDestination(Dest::Skip); return;
    case W_shp: {
        // A shape within a shape is skipped, so at most one shape is open at a time.
        if (!m_shapes.isEmpty()) {
            setDestination(Dest::Skip);
            return;
        }
        ShapeContext shape;
        shape.depth = int(m_groups.size());
        // The origins that hold when the shape states none.
        shape.picture.horizontal = FixedPicture::Origin::Margin;
        shape.picture.vertical = FixedPicture::Origin::Paragraph;
        m_shapes.append(shape);
        return;
    }
    case W_shpinst: setDestination(m_shapes.isEmpty() ? Dest::Skip : Dest::ShapeInstruction); return;
    // The result group repeats the shape for readers that cannot draw shapes.
    case W_shprslt: setDestination(Dest::Skip); return;
    case W_sp: return;
    case W_sn:
        if (!m_shapes.isEmpty()) {
            m_shapes.last().propertyName.clear();
            setDestination(Dest::ShapeName);
        }
        return;
    case W_sv: setDestination(Dest::ShapeValue); return;
    case W_shpleft: if (!m_shapes.isEmpty()) m_shapes.last().picture.x = clampTwips(value); return;
    case W_shptop: if (!m_shapes.isEmpty()) m_shapes.last().picture.y = clampTwips(value); return;
    case W_shpright: if (!m_shapes.isEmpty()) m_shapes.last().right = clampTwips(value); return;
    case W_shpbottom: if (!m_shapes.isEmpty()) m_shapes.last().bottom = clampTwips(value); return;
    case W_shpbxpage: if (!m_shapes.isEmpty()) m_shapes.last().picture.horizontal = FixedPicture::Origin::Page; return;
    case W_shpbxmargin:
    case W_shpbxcolumn: if (!m_shapes.isEmpty()) m_shapes.last().picture.horizontal = FixedPicture::Origin::Margin; return;
    case W_shpbypage: if (!m_shapes.isEmpty()) m_shapes.last().picture.vertical = FixedPicture::Origin::Page; return;
    case W_shpbymargin: if (!m_shapes.isEmpty()) m_shapes.last().picture.vertical = FixedPicture::Origin::Margin; return;
    case W_shpbypara: if (!m_shapes.isEmpty()) m_shapes.last().picture.vertical = FixedPicture::Origin::Paragraph; return;
    case W_header: case W_headerl: case W_headerr: beginOutput(Part::Header, HeaderFooter::Header); return;
    case W_headerf: beginOutput(Part::FirstHeader, HeaderFooter::FirstHeader); return;
    case W_footer: case W_footerl: case W_footerr: beginOutput(Part::Footer, HeaderFooter::Footer); return;
    case W_footerf: beginOutput(Part::FirstFooter, HeaderFooter::FirstFooter); return;
    case W_titlepg: return;
    case W_trowd: output().row = RowDef{}; output().cell = CellDef{}; return;
    case W_cellx: {
        Output &out = output();
        // Completes one cell. Definitions past the column limit are dropped, but the cell is reset
        // either way, so its merge flags and background do not pass to the next one.
        if (out.row.cells.size() < Document::MaximumColumns) {
            out.cell.right = clampTwips(value);
            out.row.cells.append(out.cell);
        }
        out.cell = CellDef{};
        return;
    }
    case W_trgaph: output().row.gap = clampTwips(value, 0, 1440); return;
    case W_trleft: output().row.left = clampTwips(value); return;
    case W_trqc: output().row.centred = true; return;
    case W_clmgf: output().cell.mergeFirst = true; return;
    case W_clmrg: output().cell.merged = true; return;
    case W_clvmgf: output().cell.verticalFirst = true; return;
    case W_clvmrg: output().cell.verticalMerged = true; return;
    case W_clcbpat: output().cell.background = qMax(0, value); return;
    case W_clvertalt: output().cell.verticalAlign = 0; return;
    case W_clvertalc: output().cell.verticalAlign = 1; return;
    case W_clvertalb: output().cell.verticalAlign = 2; return;
    // A border style without a width gives 15 twips, which is 0.75 points. One width serves the
    // whole row, and a width stated by \brdrw replaces it, up to 150.
    case W_brdrs: if (output().row.border == 0) output().row.border = 15; return;
    case W_brdrw: if (hasParameter && value > 0) output().row.border = qMin(value, 150); return;
    case W_brdrnone: return;
    case W_intbl: p.inTable = true; return;
    case W_cell: endCell(); return;
    case W_row: endRow(); return;
    // The bullet or number that the file spells out for a list item stays as ordinary text at the
    // start of its paragraph.
    case W_listtext: case W_pntext: return;
    case W_skipped: setDestination(Dest::Skip); return;
    default:
        // The \* mark says that a reader may skip the group if it does not know the word. An
        // unknown word without it is ignored alone, and the text after it is kept.
        if (ignorable)
            setDestination(Dest::Skip);
        return;
    }
}

void Parser::controlSymbol(char c)
{
    const bool ignorable = c == '*';
    if (m_groups.isEmpty())
        return;
    if (ignorable) {
        m_ignorable = true;
        return;
    }
    if (c == '\'') {
        if (m_at + 1 < m_bytes.size()) {
            bool okHigh = false, okLow = false;
            const int h = QByteArray(1, m_bytes[m_at]).toInt(&okHigh, 16);
            const int l = QByteArray(1, m_bytes[m_at + 1]).toInt(&okLow, 16);
            if (okHigh && okLow) {
                m_at += 2;
                hexByte(h * 16 + l);
            } else {
                // With one valid digit that digit is dropped; with none, both characters are left
                // to be read as text.
                m_at += okHigh ? 1 : 0;
            }
        }
        return;
    }
    flushBytes();
    switch (c) {
    case '\\': case '{': case '}':
        byte(c);
        return;
    case '~': text(QString(QChar(0x00A0))); return;
    case '_': text(QString(QChar(0x2011))); return;
    case '-': return;
    // A backslash before a line end has the meaning of \par.
    case '\r': case '\n': endParagraph(); return;
    case '\t': text(QStringLiteral("\t")); return;
    default: return;
    }
}

void Parser::skipBinary(int count)
{
    // Limits the count to what is left in the file and turns a negative one into 0, so the
    // position can neither run past the end nor move back.
    const qsizetype take = qBound(qsizetype(0), qsizetype(count), m_bytes.size() - m_at);
    if (!m_pictures.isEmpty() && group().dest == Dest::Picture) {
        PictureContext &picture = m_pictures.last();
        // The block is taken whole or not at all. A picture that would grow past the limit is
        // marked, and endPicture() then leaves it out.
        if (picture.bytes.size() + take <= Picture::MaximumBytes)
            picture.bytes.append(m_bytes.constData() + m_at, take);
        else
            picture.overflow = true;
    }
    m_at += take;
}

// Picks the code page for encoded bytes: that of the current font, or of the default font if none
// is set, and the document's own when the font names none. Symbol fonts are read as 1252 so that
// each byte gives one character.
int Parser::codePage() const
{
    const int font = m_groups.isEmpty() ? -1 : m_groups.last().chars.font;
    const auto it = m_fontIndex.constFind(font < 0 ? m_defaultFont : font);
    if (it != m_fontIndex.cend()) {
        const FontEntry &entry = m_fonts[it.value()];
        if (entry.symbol)
            return 1252;
        if (entry.codePage != 0)
            return entry.codePage;
    }
    return m_codePage;
}

void Parser::hexByte(int value)
{
    Group &g = group();
    if (g.dest == Dest::Skip)
        return;
    // An escaped byte counts as one fallback character, just as a plain one does.
    if (m_skipCount > 0) {
        --m_skipCount;
        return;
    }
    if (g.dest == Dest::Picture)
        return;
    const int page = codePage();
    // Bytes of different code pages cannot be decoded in one go, so a change ends the pending
    // stretch.
    if (!m_pendingBytes.isEmpty() && page != m_pendingCodePage)
        flushBytes();
    m_pendingCodePage = page;
    m_pendingBytes.append(char(value));
    // Bounds the buffer for long stretches without any plain character or control word.
    if (m_pendingBytes.size() > 4096)
        flushBytes();
}

void Parser::flushBytes()
{
    // Callers flush before each change of state, so the font looked up below is still the one the
    // bytes were read with.
    if (m_pendingBytes.isEmpty())
        return;
    const QByteArray bytes = m_pendingBytes;
    m_pendingBytes.clear();
    QString decoded = TextCodePage::decode(bytes, m_pendingCodePage);
    const int font = m_groups.isEmpty() ? -1 : m_groups.last().chars.font;
    const auto it = m_fontIndex.constFind(font < 0 ? m_defaultFont : font);
    if (it != m_fontIndex.cend() && m_fonts[it.value()].symbol)
        decoded.replace(QChar(0x00B7), QChar(0x2022));
    decoded.removeIf([](QChar c) { return !isDocumentText(c); });
    text(decoded);
}

void Parser::byte(char c)
{
    if (m_groups.isEmpty())
        return;
    Group &g = group();
    if (g.dest == Dest::Skip)
        return;
    if (g.dest == Dest::Picture) {
        PictureContext &picture = m_pictures.last();
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        // Spaces and other characters between the digits are passed over without losing a digit
        // that waits for its partner.
        if (v < 0 || picture.overflow)
            return;
        // Two digits make a byte: 4 and then d give 4 * 16 + 13 = 77.
        if (picture.nibble < 0) {
            picture.nibble = v;
        } else {
            if (picture.bytes.size() >= Picture::MaximumBytes)
                picture.overflow = true;
            else
                picture.bytes.append(char(picture.nibble * 16 + v));
            picture.nibble = -1;
        }
        return;
    }
    if (m_skipCount > 0) {
        --m_skipCount;
        return;
    }
    if (quint8(c) >= 0x80) {
        hexByte(quint8(c));
        return;
    }
    // Encoded bytes that came before this character have to reach the text first, or the order
    // would change.
    flushBytes();
    if (c == '\t') {
        text(QStringLiteral("\t"));
        return;
    }
    if (quint8(c) < 0x20)
        return;
    text(QString(QLatin1Char(c)));
}

// The single point where characters reach their destination. They often arrive one at a time, so
// each branch collects them instead of expecting a whole word or name.
void Parser::text(const QString &s)
{
    if (m_groups.isEmpty() || s.isEmpty())
        return;
    Group &g = group();
    switch (g.dest) {
    case Dest::Body: {
        Para &para = output().para;
        // Text outside a table that starts a new paragraph ends the table built so far, which
        // moves the cursor behind it.
        if (output().table && !g.para.inTable && para.isEmpty())
            closeTable(output());
        // Text in an unchanged format extends the last run. A picture run is never extended, since
        // its text has to stay empty.
        if (!para.runs.isEmpty() && para.runs.last().image.isEmpty() && para.runs.last().format == g.chars)
            para.runs.last().text += s;
        else
            para.runs.append(Run{s, g.chars, {}, {}});
        // Kept up to date with each piece, for a last paragraph that no \par ends.
        para.format = g.para;
        return;
    }
    case Dest::FontTable:
        for (const QChar ch : s) {
            // A semicolon ends a font name, which is stored under the \f number read before it.
            if (ch == QLatin1Char(';')) {
                if (m_fontIndex.contains(m_fontTableCurrent))
                    m_fonts[m_fontIndex.value(m_fontTableCurrent)].name = m_fontName.trimmed();
                m_fontName.clear();
            } else if (m_fontName.size() < 256) {
                m_fontName += ch;
            }
        }
        return;
    case Dest::ColourTable:
        for (const QChar ch : s) {
            if (ch != QLatin1Char(';'))
                continue;
            // Each semicolon ends a colour entry. An entry with no component is stored as an
            // invalid colour, the automatic one; if only some are stated, the missing ones count
            // as 0.
            if (m_colours.size() < MaximumColours)
                m_colours.append(m_red < 0 && m_green < 0 && m_blue < 0 ? QColor() : QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Dest::FieldInstruction:
        // Instruction and data are cut off once they reach 4096 characters.
        if (m_fields.last().instruction.size() < 4096)
            m_fields.last().instruction += s;
        return;
    case Dest::FieldData:
        if (m_fields.last().data.size() < 4096)
            m_fields.last().data += s;
        return;
    case Dest::ShapeName:
        if (!m_shapes.isEmpty() && m_shapes.last().propertyName.size() < 64)
            m_shapes.last().propertyName += s;
        return;
    default:
        return;
    }
}

// Number 0 stands for the automatic colour. It and numbers beyond the table give an invalid
// colour, and callers then set no colour at all.
QColor Parser::colour(int index) const
{
    return index > 0 && index < m_colours.size() ? m_colours[index] : QColor();
}

QTextCharFormat Parser::charFormat(const CharState &state)
{
    // Neighbouring pieces of text often share their state, so the last format is kept and handed
    // out again.
    if (m_hasCache && state == m_cachedState)
        return m_cachedFormat;
    QTextCharFormat format;
    const auto it = m_fontIndex.constFind(state.font < 0 ? m_defaultFont : state.font);
    if (it != m_fontIndex.cend() && !m_fonts[it.value()].name.isEmpty())
        format.setFontFamilies({m_fonts[it.value()].name});
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    if (const QColor c = colour(state.colour); c.isValid())
        format.setForeground(c);
    if (const QColor c = colour(state.background); c.isValid())
        format.setBackground(c);
    if (state.vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (state.caps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (state.smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    // Field text is marked with its number and data and is protected. The data has to be in
    // m_fieldData before the text is written, which startFieldResult() and endField() see to by
    // storing it before any text gets the number.
    if (state.field != 0)
        MergeField::mark(format, state.field, m_fieldData.value(state.field), true);
    m_cachedState = state;
    m_cachedFormat = format;
    m_hasCache = true;
    return format;
}

QTextBlockFormat Parser::blockFormat(const Para &para) const
{
    const ParaState &p = para.format;
    QTextBlockFormat format;
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    format.setAlignment(aligns[qBound(0, p.align, 3)]);
    if (p.left)
        format.setLeftMargin(LayoutUnits::toIndent(p.left));
    if (p.right)
        format.setRightMargin(LayoutUnits::toIndent(p.right));
    if (p.first)
        format.setTextIndent(LayoutUnits::toIndent(p.first));
    if (p.before)
        format.setTopMargin(LayoutUnits::toFormat(p.before));
    if (p.after)
        format.setBottomMargin(LayoutUnits::toFormat(p.after));
    if (p.lineSpacing != 0) {
        // With \slmult1 the value counts in 240ths of a line: \sl360 gives 150 percent. Without it
        // \sl360 is a least height of 360 twips and \sl-360 an exact one.
        if (p.lineMultiple)
            format.setLineHeight(qBound(10.0, p.lineSpacing * 100.0 / 240.0, 1000.0), QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            format.setLineHeight(LayoutUnits::toFormat(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(LayoutUnits::toFormat(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.isEmpty())
        format.setTabPositions(p.tabs);
    if (p.pageBreakBefore || para.pageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

// Writes a paragraph into the block where the cursor stands. Opening the block is left to the
// caller, so the same code serves the running text and the cells of a table.
void Parser::writePara(QTextCursor &cursor, const Para &para)
{
    cursor.setBlockFormat(blockFormat(para));
    cursor.setBlockCharFormat(charFormat(para.mark));
    for (const Run &run : para.runs) {
        if (!run.image.isEmpty()) {
            QTextImageFormat image;
            image.setName(run.image);
            image.setWidth(LayoutUnits::toFormat(run.imageTwips.width()));
            image.setHeight(LayoutUnits::toFormat(run.imageTwips.height()));
            cursor.insertImage(image);
        } else {
            cursor.insertText(run.text, charFormat(run.format));
        }
    }
    for (FixedPicture shape : para.shapes) {
        // The anchor is the start of the block just filled, which is known only now that the
        // paragraph has its place in the document.
        shape.anchor = cursor.block().position();
        m_document.addFixedPicture(shape);
    }
}

void Parser::flushParagraph(Output &out, const Para &para)
{
    // A paragraph written to the running text ends an open table, since the cursor still has to
    // move behind it.
    if (out.table)
        closeTable(out);
    Para copy = para;
    if (out.breakPending) {
        copy.pageBreak = true;
        out.breakPending = false;
    }
    writePara(out.cursor, copy);
}

void Parser::endParagraph()
{
    if (m_groups.isEmpty() || (group().dest != Dest::Body))
        return;
    Output &out = output();
    Para para = out.para;
    para.format = group().para;
    para.mark = group().chars;
    // The end of a paragraph does not belong to a field, even if the field's group is still open
    // there.
    para.mark.field = 0;
    out.para = Para{};
    // Inside a table the paragraph only waits in the current cell; it is written when \row builds
    // the row.
    if (para.format.inTable) {
        out.cellParas.append(para);
        return;
    }
    flushParagraph(out, para);
    // Leaves the cursor in a fresh, empty block for the next paragraph. endRow() removes that
    // block again when a table follows directly.
    out.cursor.insertBlock();
}

void Parser::pageBreak()
{
    if (m_groups.isEmpty() || group().dest != Dest::Body)
        return;
    Output &out = output();
    // A break in the middle of a paragraph splits it: the text before \page is written as a
    // paragraph of its own, and the text after it starts the next one on a new page.
    if (!out.para.isEmpty() && !group().para.inTable)
        endParagraph();
    out.breakPending = true;
}

void Parser::endCell()
{
    if (m_groups.isEmpty() || group().dest != Dest::Body)
        return;
    Output &out = output();
    Para para = out.para;
    para.format = group().para;
    // A cell ended by \cell is in a table even where the file left out \intbl.
    para.format.inTable = true;
    para.mark = group().chars;
    para.mark.field = 0;
    out.para = Para{};
    // Added even when empty, so that each cell has at least one paragraph and its formatting is
    // kept.
    out.cellParas.append(para);
    out.cells.append(out.cellParas);
    out.cellParas.clear();
}

void Parser::endRow()
{
    Output &out = output();
    // Paragraphs after the last \cell form one more cell, so their text is not lost.
    if (!out.cellParas.isEmpty()) {
        out.cells.append(out.cellParas);
        out.cellParas.clear();
    }
    // Cells with text and defined cells may differ in number. The larger number decides, up to the
    // column limit; further cells are dropped.
    const int count = int(qMin<qsizetype>(qMax(out.cells.size(), out.row.cells.size()), Document::MaximumColumns));
    if (count == 0) {
        out.cells.clear();
        return;
    }
    QList<CellDef> defs = out.row.cells;
    // Cells without a definition get one inch each. If the last defined edge is 2880, the next
    // ones lie at 4320 and 5760.
    while (defs.size() < count)
        defs.append(CellDef{defs.isEmpty() ? 1440 : defs.last().right + 1440});
    int row = 0;
    if (!out.table) {
        QTextTableFormat format;
        QList<QTextLength> widths;
        int left = out.row.left;
        for (int c = 0; c < count; ++c) {
            // Edges become widths by subtracting the edge before: with the left at 0, edges at
            // 2000 and 5000 give 2000 and 3000. A tenth of an inch is the least width, also where
            // edges run backwards.
            widths.append(QTextLength(QTextLength::FixedLength, LayoutUnits::toFormat(qMax(144, defs[c].right - left))));
            left = defs[c].right;
        }
        format.setColumnWidthConstraints(widths);
        format.setCellPadding(0);
        format.setCellSpacing(0);
        format.setBorder(LayoutUnits::toFormat(out.row.border));
        format.setBorderCollapse(true);
        format.setBorderBrush(Qt::black);
        // RTF places the row's edge outside the text by the gap, so \trleft-108 with \trgaph108
        // gives a margin of 0.
        format.setLeftMargin(LayoutUnits::toFormat(qMax(0, out.row.left + out.row.gap)));
        format.setProperty(DocumentFormats::CellGapProperty, out.row.gap);
        if (out.row.centred)
            format.setAlignment(Qt::AlignHCenter);
        // A table is written after the paragraph before it: the empty
        // paragraph that \par opened is not kept (the layout adds one itself
        // where a table has no paragraph before it).
        const QTextBlock current = out.cursor.block();
        // The block goes only if it is empty, has a block before it in the same frame, and that
        // block is not part of a table, since deleting there would reach into the table.
        if (current.length() == 1 && current.previous().isValid() && !QTextCursor(current.previous()).currentTable()
            && out.cursor.currentFrame() == QTextCursor(current.previous()).currentFrame())
            out.cursor.deletePreviousChar();
        out.table = out.cursor.insertTable(1, count, format);
        out.verticalStart = QList<int>(count, -1);
    } else {
        // A row with more cells than the table has columns widens the table, and the new columns
        // start with no vertical merge.
        if (out.table->columns() < count) {
            out.table->appendColumns(count - out.table->columns());
            out.verticalStart.resize(count, -1);
        }
        out.table->appendRows(1);
        row = out.table->rows() - 1;
    }
    QTextTable *table = out.table;
    for (int c = 0; c < count; ++c) {
        QTextTableCell cell = table->cellAt(row, c);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setLeftPadding(LayoutUnits::toFormat(out.row.gap));
        format.setRightPadding(LayoutUnits::toFormat(out.row.gap));
        format.setTopPadding(0);
        format.setBottomPadding(0);
        if (const QColor back = colour(defs[c].background); back.isValid())
            format.setBackground(back);
        const QTextCharFormat::VerticalAlignment valign[] = {QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle,
                                                             QTextCharFormat::AlignBottom};
        format.setVerticalAlignment(valign[qBound(0, defs[c].verticalAlign, 2)]);
        cell.setFormat(format);
        QTextCursor cursor = cell.firstCursorPosition();
        // A defined cell for which the row brought no text stays empty.
        const QList<Para> paras = c < out.cells.size() ? out.cells[c] : QList<Para>{};
        for (int i = 0; i < paras.size(); ++i) {
            // A cell already holds one empty block, so only the second and later paragraphs need a
            // new one.
            if (i > 0)
                cursor.insertBlock();
            writePara(cursor, paras[i]);
        }
    }
    // Merged cells: across the row, then down the columns.
    for (int c = 0; c < count; ++c) {
        if (defs[c].mergeFirst) {
            int span = 1;
            // The span covers the cells after the first that are marked as merged: flags of first,
            // merged, merged, none give a span of 3.
            while (c + span < count && defs[c + span].merged)
                ++span;
            if (span > 1)
                table->mergeCells(row, c, 1, span);
        }
        if (defs[c].verticalFirst)
            out.verticalStart[c] = row;
        else if (defs[c].verticalMerged && out.verticalStart[c] >= 0)
            table->mergeCells(out.verticalStart[c], c, row - out.verticalStart[c] + 1, 1);
        else
            out.verticalStart[c] = -1;
    }
    // In a row with fewer cells than the table has columns the last cell takes up the rest. Two
    // cells in a table of four columns merge columns 1 to 3, counted from 0.
    if (count < table->columns())
        table->mergeCells(row, count - 1, 1, table->columns() - count + 1);
    out.cells.clear();
}

void Parser::closeTable(Output &out)
{
    if (!out.table)
        return;
    QTextCursor after(out.text);
    // A text document keeps a block behind each table, and its position follows the table's last
    // one. The next paragraph is written there without opening a new block.
    after.setPosition(out.table->lastPosition() + 1);
    out.cursor = after;
    out.table = nullptr;
}

void Parser::beginField()
{
    FieldContext field;
    field.depth = int(m_groups.size());
    field.format = group().chars;
    m_fields.append(field);
}

// Takes the field name from an instruction, or gives an empty string for fields of another type.
// In a quoted name a backslash makes the next character literal, so a quote can be part of it; an
// unquoted name ends at the first space.
QString mergeFieldName(const QString &instruction)
{
    const QString trimmed = instruction.trimmed();
    if (!trimmed.startsWith(QLatin1String("MERGEFIELD"), Qt::CaseInsensitive))
        return {};
    // Skips the 10 letters of MERGEFIELD.
    QString rest = trimmed.mid(10).trimmed();
    if (rest.startsWith(QLatin1Char('"'))) {
        QString name;
        for (int i = 1; i < rest.size(); ++i) {
            if (rest[i] == QLatin1Char('\\') && i + 1 < rest.size()) {
                name += rest[++i];
                continue;
            }
            if (rest[i] == QLatin1Char('"'))
                break;
            name += rest[i];
        }
        return name;
    }
    return rest.section(QLatin1Char(' '), 0, 0);
}

void Parser::startFieldResult()
{
    if (m_fields.isEmpty()) {
        return;
    }
    FieldContext &field = m_fields.last();
    field.hasResult = true;
    // The name is read from the instruction here, so instruction and data have to come before the
    // result; data that follows is not used.
    field.name = mergeFieldName(field.instruction);
    if (!field.name.isEmpty()) {
        field.id = m_document.newFieldId();
        m_fieldData.insert(field.id, field.hasData ? field.data : field.name);
        // Set on the result's group, so the text inside it carries the number and the mark ends
        // when that group closes.
        group().chars.field = field.id;
    }
}

void Parser::endField()
{
    FieldContext field = m_fields.last();
    // Other field types keep just the text of their result and leave no mark in the document.
    if (!field.hasResult && !mergeFieldName(field.instruction).isEmpty()) {
        // A merge field without a result shows its name.
        field.name = mergeFieldName(field.instruction);
        field.id = m_document.newFieldId();
        m_fieldData.insert(field.id, field.hasData ? field.data : field.name);
        CharState state = field.format;
        state.field = field.id;
        // text() takes its format from the group, so the field's state is put in place for this
        // one call and then taken back.
        const CharState saved = group().chars;
        group().chars = state;
        text(field.name);
        group().chars = saved;
    }
    m_fields.removeLast();
}

void Parser::endPicture()
{
    PictureContext picture = m_pictures.takeLast();
    // A picture without a stated kind, without data or over the size limit is left out, and the
    // rest of the document is read on.
    if (!picture.known || picture.overflow || picture.bytes.isEmpty())
        return;
    QSize twips(picture.goalWidth, picture.goalHeight);
    // Without both goal sizes the size follows from \picw and \pich: pixels at 15 twips each, or
    // hundredths of a millimetre for a metafile, where 2540 make 1440 twips.
    if (twips.width() <= 0 || twips.height() <= 0) {
        if (picture.kind == Picture::Kind::Emf || picture.kind == Picture::Kind::Wmf)
            twips = QSize(picture.width * 1440 / 2540, picture.height * 1440 / 2540); // hundredths of a millimetre
        else
            twips = QSize(picture.width * 15, picture.height * 15);
    }
    // The scale is in percent: 200 pixels are 3000 twips, and \picscalex50 makes them 1500.
    twips = QSize(qBound(1, twips.width() * picture.scaleX / 100, MaximumTwips), qBound(1, twips.height() * picture.scaleY / 100, MaximumTwips));
    const Picture content = Picture::fromRtf(picture.kind, picture.bytes, twips);
    // In a shape the picture is the value of the property named pib. It is handed to the shape,
    // which places it in endShape() once its position is complete.
    if (!m_shapes.isEmpty() && m_shapes.last().propertyName.trimmed() == QLatin1String("pib")) {
        m_shapes.last().content = content;
        m_shapes.last().hasPicture = true;
        return;
    }
    // Any other picture within a shape is left out.
    if (!m_shapes.isEmpty() || m_groups.isEmpty())
        return;
    const QString name = m_document.addPicture(content);
    // The picture's own group has no text destination; its paragraph is the output's.
    Para &para = output().para;
    para.runs.append(Run{{}, group().chars, name, content.sizeTwips});
    para.format = m_groups.size() > 1 ? m_groups[m_groups.size() - 2].para : group().para;
}

void Parser::endShape()
{
    ShapeContext shape = m_shapes.takeLast();
    // Shapes are kept only for their picture; one that has none leaves nothing behind.
    if (!shape.hasPicture)
        return;
    shape.picture.name = m_document.addPicture(shape.content);
    // The edges become a size of at least 1, so edges that are missing or reversed cannot give a
    // negative one.
    shape.picture.width = qMax(1, shape.right - shape.picture.x);
    shape.picture.height = qMax(1, shape.bottom - shape.picture.y);
    // Waits with the paragraph, because the anchor position is not known before the paragraph is
    // written.
    output().para.shapes.append(shape.picture);
}

} // namespace

RtfReader::RtfReader(Document &document)
    : m_document(document)
{
}

void RtfReader::read(const QByteArray &bytes)
{
    // One edit block per text: the layout follows once, at the end, and not
    // after every piece of text.
    std::vector<QTextCursor> blocks;
    // Every part is covered in advance, since which headers and footers the file fills shows only
    // during the pass.
    for (Part part : {Part::Body, Part::Header, Part::Footer, Part::FirstHeader, Part::FirstFooter}) {
        blocks.emplace_back(m_document.part(part));
        blocks.back().beginEditBlock();
    }
    Parser parser(m_document, bytes);
    try {
        parser.run();
    } catch (...) {
        // Each begun edit block needs its end, on failure too, or the text would hold back its
        // layout from then on. What was already written stays in the document, and the error goes
        // on to the caller.
        for (QTextCursor &cursor : blocks)
            cursor.endEditBlock();
        throw;
    }
    for (QTextCursor &cursor : blocks)
        cursor.endEditBlock();
}

} // namespace richtext
