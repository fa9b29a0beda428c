/*
 * Takes a CREATE TABLE text apart into columns, constraints and relations, offers lookups and
 * changes on them, and writes the statement out again. tokenize() makes a flat list in which a
 * parenthesised part is one Group token. TableDefinition::parse() walks the statement with a
 * Reader, tokenizes the inside of the body Group again, splits it at commas and tries each part
 * first as a table constraint, then as a column. The render() methods write the clauses in a fixed
 * order, so a parsed statement comes back with the layout made here. Text that cannot be read ends
 * in an ado::Error.
 */
#include "TableDefinition.h"

#include "ado/Catalog.h"
#include "ado/Error.h"

#include <QRegularExpression>

namespace schema {

namespace {

// Only an unquoted word gets the kind Word, which is what keeps a column called "check" in quotes
// apart from the keyword CHECK.
enum class TokenKind { Word, Identifier, String, Number, Group, Comma, Symbol };

// Both forms are needed: names are taken from value, without quotes, while a DEFAULT is taken from
// text, so that 'x' keeps the quotes it needs when it is written out again.
struct Token
{
    TokenKind kind;
    QString text;  // as written
    QString value; // identifiers unquoted; groups: the text inside the parentheses
};

// Never returns, so callers may go on as if the input were good. The message quotes at most the
// first 200 characters of the statement.
[[noreturn]] void malformed(const QString &sql)
{
    throw ado::Error(ado::ErrorNumber::CommandError, QStringLiteral("The table definition cannot be read: %1").arg(sql.left(200)));
}

// Tokens of a text; a parenthesised part is one token whose value is its inside.
QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Has to come before the Symbol case at the end, which would otherwise turn the comment
        // into tokens. The newline stays for the white space branch.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            continue;
        }
        const int start = i;
        if (c == u'"' || c == u'`' || c == u'[' || c == u'\'') {
            // A square bracket closes with its counterpart; the other three quote characters close
            // with themselves.
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString value;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // A doubled quote stands for one quote inside the text: 'it''s' gives the
                    // value it's. Brackets have no such doubling, so the first ] always ends the
                    // name.
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    break;
                }
                value += sql[i++];
            }
            // The loop stops on the closing quote; reaching the end of the text means there was
            // none.
            if (i >= n)
                malformed(sql);
            ++i;
            tokens.append(Token{c == u'\'' ? TokenKind::String : TokenKind::Identifier, sql.mid(start, i - start), value});
            continue;
        }
        if (c == u'(') {
            // Counts the open parentheses: for "(a, (b))" depth goes 1, 2, 1, 0 and the group ends
            // at the last one. Quoted parts are stepped over, so the parenthesis in ')' does not
            // count. A doubled quote needs no care here, since 'it''s' reads as two quoted parts
            // side by side.
            int depth = 0;
            while (i < n) {
                const QChar d = sql[i];
                if (d == u'\'' || d == u'"' || d == u'`' || d == u'[') {
                    const QChar close = d == u'[' ? QChar(u']') : d;
                    ++i;
                    while (i < n && sql[i] != close)
                        ++i;
                } else if (d == u'(') {
                    ++depth;
                } else if (d == u')') {
                    // Leaves i on the closing parenthesis, so the check after the loop can tell a
                    // closed group from one that ran out of text.
                    if (--depth == 0)
                        break;
                }
                ++i;
            }
            if (i >= n)
                malformed(sql);
            ++i;
            const QString text = sql.mid(start, i - start);
            // Cuts off the outer parentheses only: "(100)" gets the value "100". What is nested
            // inside stays raw text until someone tokenizes the value.
            tokens.append(Token{TokenKind::Group, text, text.mid(1, text.size() - 2)});
            continue;
        }
        if (c == u',') {
            tokens.append(Token{TokenKind::Comma, QStringLiteral(","), QString()});
            ++i;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
                ++i;
            const QString word = sql.mid(start, i - start);
            tokens.append(Token{TokenKind::Word, word, word});
            continue;
        }
        // Letters are taken along so that 1e5 and 0x1F stay whole. A leading sign is not part of
        // the number but a Symbol of its own, which readColumn() joins on again.
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'.'))
                ++i;
            tokens.append(Token{TokenKind::Number, sql.mid(start, i - start), sql.mid(start, i - start)});
            continue;
        }
        // Whatever is left becomes a token of one character, such as the dot between a schema and
        // a table name or the sign before a number.
        tokens.append(Token{TokenKind::Symbol, QString(c), QString(c)});
        ++i;
    }
    return tokens;
}

// Compares without regard to case, as SQL keywords are. A quoted identifier never matches,
// whatever its text.
bool isWord(const Token &token, const char *word)
{
    return token.kind == TokenKind::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Strings count as names too, because SQLite accepts a name in single quotes where only an
// identifier can stand.
bool isName(const Token &token)
{
    return token.kind == TokenKind::Word || token.kind == TokenKind::Identifier || token.kind == TokenKind::String;
}

// The tokens between top-level commas.
QList<QList<Token>> splitAtCommas(const QList<Token> &tokens)
{
    // Starts with one empty part, so the result has one part more than there are commas and is
    // never empty. "a,,b" gives an empty part in the middle, which parse() refuses and namesIn()
    // passes over.
    QList<QList<Token>> parts(1);
    for (const Token &token : tokens) {
        if (token.kind == TokenKind::Comma)
            parts.append(QList<Token>());
        else
            parts.last().append(token);
    }
    return parts;
}

// Takes the first token of each part as the name, so "Name DESC, Id" gives Name and Id. Parts that
// do not begin with a name, such as a number, are left out.
QStringList namesIn(const QString &inside)
{
    QStringList names;
    for (const QList<Token> &part : splitAtCommas(tokenize(inside))) {
        if (!part.isEmpty() && isName(part.first()))
            names << part.first().value;
    }
    return names;
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << ado::quoteName(name);
    return u'(' + quoted.join(QStringLiteral(", ")) + u')';
}

// A forward-only cursor over a token list. It holds a reference, not a copy, so the list must
// outlive the reader; a temporary must not be passed in. Use take() for what has to be there,
// since it throws at the end, and peek() or takeWord() for what may be missing.
class Reader
{
public:
    explicit Reader(const QList<Token> &tokens) : m_tokens(tokens) {}
    bool atEnd() const { return m_position >= m_tokens.size(); }
    const Token &peek(int ahead = 0) const
    {
        // Stands in for a token past the end. It is an empty Symbol, so it matches no keyword and
        // no Group, and callers may peek without asking atEnd() first. Being static, it stays
        // valid after the return.
        static const Token none{TokenKind::Symbol, {}, {}};
        return m_position + ahead < m_tokens.size() ? m_tokens[m_position + ahead] : none;
    }
    Token take()
    {
        if (atEnd())
            throw ado::Error(ado::ErrorNumber::CommandError, QStringLiteral("The table definition ends too early."));
        return m_tokens[m_position++];
    }
    // Moves on only when the word matches, so a chain of these calls can try one keyword after
    // another. Callers that ignore the result treat the word as optional.
    bool takeWord(const char *word)
    {
        if (isWord(peek(), word)) {
            ++m_position;
            return true;
        }
        return false;
    }
    void skipConflictClause()
    {
        // Both words are tested before anything is taken, so an ON that begins something else
        // stays unread. The last take() is the action, for example IGNORE or REPLACE.
        if (isWord(peek(), "ON") && isWord(peek(1), "CONFLICT")) {
            m_position += 2;
            take();
        }
    }

private:
    const QList<Token> &m_tokens;
    int m_position = 0;
};

// Tells readColumn() where the declared type ends: in "VARCHAR(50) NOT NULL" it stops at NOT.
// GENERATED and AS also end the type, but readColumn() has no branch for them and so refuses a
// generated column with an error.
bool startsConstraint(const Token &token)
{
    static const char *const words[] = {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK",
                                        "DEFAULT", "COLLATE", "REFERENCES", "GENERATED", "AS"};
    for (const char *word : words) {
        if (isWord(token, word))
            return true;
    }
    return false;
}

// REFERENCES has been read.
ForeignKeyClause readReferences(Reader &reader)
{
    // Fills in the referred side only; the caller sets the relation's name and its referring
    // columns. The clauses after the table may come in any order, and the first word that belongs
    // to none of them is left for the caller.
    ForeignKeyClause fk;
    fk.table = reader.take().value;
    if (reader.peek().kind == TokenKind::Group)
        fk.referredColumns = namesIn(reader.take().value);
    while (!reader.atEnd()) {
        if (reader.takeWord("ON")) {
            const bool onDelete = reader.takeWord("DELETE");
            if (!onDelete && !reader.takeWord("UPDATE"))
                throw ado::Error(ado::ErrorNumber::CommandError, QStringLiteral("A relation's rule cannot be read."));
            // SET and NO are only half of an action, so the next word is joined on: "set null"
            // becomes "SET NULL", while "cascade" is complete as "CASCADE".
            QString action = reader.take().text.toUpper();
            if (action == QStringLiteral("SET") || action == QStringLiteral("NO"))
                action += u' ' + reader.take().text.toUpper();
            (onDelete ? fk.onDelete : fk.onUpdate) = action;
        } else if (reader.takeWord("MATCH")) {
            reader.take();
        } else if (isWord(reader.peek(), "NOT") && isWord(reader.peek(1), "DEFERRABLE")) {
            // Two words were looked at before entering here because NOT alone may begin the
            // column's own NOT NULL, which readColumn() must still find.
            reader.take();
            reader.take();
        } else if (reader.takeWord("DEFERRABLE")) {
            if (reader.takeWord("INITIALLY"))
                reader.take();
        } else {
            break;
        }
    }
    return fk;
}

// Reads one column: its name, then type words up to the first constraint word, then the
// constraints in any order. A column without a type is allowed and gets an empty one. A word that
// begins no known constraint raises an error instead of being passed over.
ColumnDefinition readColumn(const QList<Token> &tokens)
{
    Reader reader(tokens);
    ColumnDefinition column;
    column.name = reader.take().value;
    QStringList typeWords;
    while (!reader.atEnd() && !startsConstraint(reader.peek())) {
        const Token token = reader.take();
        // A size belongs to the word before it and loses its blanks, so "DECIMAL ( 10, 2 )" is
        // kept as "DECIMAL(10,2)".
        if (token.kind == TokenKind::Group && !typeWords.isEmpty())
            typeWords.last() += token.text.simplified().remove(u' ');
        else
            typeWords << token.text;
    }
    column.type = typeWords.join(u' ');
    // Holds a CONSTRAINT name until the constraint that follows it. The continue skips the clear()
    // at the end of the loop, so the name lasts for exactly one constraint and cannot stick to a
    // later one.
    QString pendingName;
    while (!reader.atEnd()) {
        if (reader.takeWord("CONSTRAINT")) {
            pendingName = reader.take().value;
            continue;
        }
        if (reader.takeWord("PRIMARY")) {
            reader.takeWord("KEY");
            if (!reader.takeWord("ASC"))
                reader.takeWord("DESC");
            reader.skipConflictClause();
            column.primaryKey = true;
            // AUTOINCREMENT is looked for last because SQLite's grammar puts it after the sort
            // direction and the conflict clause.
            column.autoIncrement = reader.takeWord("AUTOINCREMENT");
        } else if (reader.takeWord("NOT")) {
            reader.takeWord("NULL");
            reader.skipConflictClause();
            column.notNull = true;
        } else if (reader.takeWord("NULL")) {
        } else if (reader.takeWord("UNIQUE")) {
            reader.skipConflictClause();
            column.unique = true;
        } else if (reader.takeWord("CHECK")) {
            // The value of the Group is the expression without its outer parentheses; render()
            // puts them back.
            column.checks << reader.take().value.trimmed();
        } else if (reader.takeWord("DEFAULT")) {
            // A signed number arrives as two tokens: "-" and "1" are joined to "-1", and a plus
            // sign is dropped. Otherwise the text is kept as written, so a string keeps its quotes
            // and an expression its parentheses.
            Token value = reader.take();
            if (value.kind == TokenKind::Symbol && (value.text == QStringLiteral("-") || value.text == QStringLiteral("+")))
                column.defaultValue = (value.text == QStringLiteral("-") ? QStringLiteral("-") : QString()) + reader.take().text;
            else
                column.defaultValue = value.text;
        } else if (reader.takeWord("COLLATE")) {
            column.collation = reader.take().value;
        } else if (reader.takeWord("REFERENCES")) {
            ForeignKeyClause fk = readReferences(reader);
            fk.name = pendingName;
            fk.columns = QStringList{column.name};
            column.references = fk;
        } else {
            throw ado::Error(ado::ErrorNumber::CommandError,
                             QStringLiteral("The definition of column %1 cannot be read at '%2'.").arg(column.name, reader.peek().text));
        }
        pendingName.clear();
    }
    return column;
}

// An empty result means that the part is no table constraint; parse() then reads the same tokens
// from the start as a column. A part that begins like a constraint but breaks off throws instead.
std::optional<TableConstraint> readTableConstraint(const QList<Token> &tokens)
{
    Reader reader(tokens);
    TableConstraint constraint;
    if (reader.takeWord("CONSTRAINT"))
        constraint.name = reader.take().value;
    if (reader.takeWord("PRIMARY")) {
        reader.takeWord("KEY");
        constraint.kind = TableConstraint::Kind::PrimaryKey;
        constraint.columns = namesIn(reader.take().value);
    } else if (reader.takeWord("UNIQUE")) {
        constraint.kind = TableConstraint::Kind::Unique;
        constraint.columns = namesIn(reader.take().value);
    } else if (reader.takeWord("CHECK")) {
        constraint.kind = TableConstraint::Kind::Check;
        constraint.check = reader.take().value.trimmed();
    } else if (reader.takeWord("FOREIGN")) {
        reader.takeWord("KEY");
        constraint.kind = TableConstraint::Kind::ForeignKey;
        const QStringList columns = namesIn(reader.take().value);
        if (!reader.takeWord("REFERENCES"))
            return std::nullopt;
        constraint.foreignKey = readReferences(reader);
        constraint.foreignKey.columns = columns;
        constraint.foreignKey.name = constraint.name;
    } else {
        return std::nullopt;
    }
    return constraint;
}

} // namespace

// Text that is not exactly one name comes back unchanged: [Events] gives Events, but the two bare
// words My Table stay as they are. An opening quote without its end raises the error of
// tokenize().
QString unquoteName(const QString &name)
{
    const QList<Token> tokens = tokenize(name);
    return tokens.size() == 1 && isName(tokens.first()) ? tokens.first().value : name;
}

// Leaves out the relation's name, because it has to stand before this text: directly before
// REFERENCES on a column, but before FOREIGN KEY on a table constraint.
QString ForeignKeyClause::renderReferences() const
{
    QString text = QStringLiteral("REFERENCES ") + ado::quoteName(table);
    if (!referredColumns.isEmpty())
        text += u' ' + quotedList(referredColumns);
    if (!onDelete.isEmpty())
        text += QStringLiteral(" ON DELETE ") + onDelete;
    if (!onUpdate.isEmpty())
        text += QStringLiteral(" ON UPDATE ") + onUpdate;
    return text;
}

// The name is quoted here, but type, collation, defaultValue and checks go out as the SQL they
// hold, so whoever sets them must supply valid SQL. AUTOINCREMENT is written only together with
// PRIMARY KEY and directly after it, the one place where SQLite accepts it.
QString ColumnDefinition::render() const
{
    QString text = ado::quoteName(name);
    if (!type.isEmpty())
        text += u' ' + type;
    if (primaryKey) {
        text += QStringLiteral(" PRIMARY KEY");
        if (autoIncrement)
            text += QStringLiteral(" AUTOINCREMENT");
    }
    if (notNull)
        text += QStringLiteral(" NOT NULL");
    if (unique)
        text += QStringLiteral(" UNIQUE");
    if (!collation.isEmpty())
        text += QStringLiteral(" COLLATE ") + collation;
    if (!defaultValue.isEmpty())
        text += QStringLiteral(" DEFAULT ") + defaultValue;
    for (const QString &check : checks)
        text += QStringLiteral(" CHECK (") + check + u')';
    if (references) {
        if (!references->name.isEmpty())
            text += QStringLiteral(" CONSTRAINT ") + ado::quoteName(references->name);
        text += u' ' + references->renderReferences();
    }
    return text;
}

// The whole type must be CHAR or VARCHAR with one number; NVARCHAR(10), DECIMAL(10,2) and a bare
// VARCHAR give 0. So does a number too large for an int, since toInt() then fails.
int ColumnDefinition::textSize() const
{
    static const QRegularExpression sized(QStringLiteral("^\\s*(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = sized.match(type);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// A foreign key takes its columns from foreignKey.columns, not from columns. The name written is
// the constraint's own, while removeForeignKey() looks at the copy in foreignKey.name, so a change
// of name has to set both.
QString TableConstraint::render() const
{
    QString text;
    if (!name.isEmpty())
        text = QStringLiteral("CONSTRAINT ") + ado::quoteName(name) + u' ';
    switch (kind) {
    case Kind::PrimaryKey:
        return text + QStringLiteral("PRIMARY KEY ") + quotedList(columns);
    case Kind::Unique:
        return text + QStringLiteral("UNIQUE ") + quotedList(columns);
    case Kind::Check:
        return text + QStringLiteral("CHECK (") + check + u')';
    case Kind::ForeignKey:
        return text + QStringLiteral("FOREIGN KEY ") + quotedList(foreignKey.columns) + u' ' + foreignKey.renderReferences();
    }
    return text;
}

// Accepts a plain or temporary table, with or without IF NOT EXISTS. CREATE VIRTUAL TABLE fails at
// the missing TABLE, and CREATE TABLE ... AS SELECT fails because no column list follows the name.
TableDefinition TableDefinition::parse(const QString &createTable)
{
    const QList<Token> tokens = tokenize(createTable);
    Reader reader(tokens);
    if (!reader.takeWord("CREATE"))
        malformed(createTable);
    if (!reader.takeWord("TEMP"))
        reader.takeWord("TEMPORARY");
    if (!reader.takeWord("TABLE"))
        malformed(createTable);
    if (reader.takeWord("IF")) {
        reader.takeWord("NOT");
        reader.takeWord("EXISTS");
    }
    TableDefinition definition;
    definition.name = reader.take().value;
    // In main.Events the first name is the schema; it is replaced by the name after the dot.
    if (reader.peek().kind == TokenKind::Symbol && reader.peek().text == QStringLiteral(".")) {
        reader.take();
        definition.name = reader.take().value;
    }
    const Token body = reader.take();
    if (body.kind != TokenKind::Group)
        malformed(createTable);
    QStringList options;
    // Everything after the column list is joined with single blanks and written back by render()
    // as it is.
    while (!reader.atEnd())
        options << reader.take().text;
    definition.options = options.join(u' ');
    for (const QList<Token> &part : splitAtCommas(tokenize(body.value))) {
        // Refuses an empty column list, a doubled comma and a trailing comma, each of which gives
        // a part without tokens.
        if (part.isEmpty())
            malformed(createTable);
        // Constraints must be tried first: readColumn() would take "PRIMARY KEY (A, B)" for a
        // column named PRIMARY.
        if (std::optional<TableConstraint> constraint = readTableConstraint(part))
            definition.constraints << *constraint;
        else
            definition.columns << readColumn(part);
    }
    return definition;
}

// All columns come before all constraints, the order that SQLite's grammar demands.
QString TableDefinition::render() const
{
    QStringList parts;
    for (const ColumnDefinition &column : columns)
        parts << QStringLiteral("    ") + column.render();
    for (const TableConstraint &constraint : constraints)
        parts << QStringLiteral("    ") + constraint.render();
    QString text = QStringLiteral("CREATE TABLE ") + ado::quoteName(name) + QStringLiteral(" (\n") + parts.join(QStringLiteral(",\n"))
        + QStringLiteral("\n)");
    if (!options.isEmpty())
        text += u' ' + options;
    return text;
}

int TableDefinition::columnIndex(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The reference points into the columns list, so it must not be used after a column has been
// added, removed or moved.
ColumnDefinition &TableDefinition::column(const QString &column)
{
    const int index = columnIndex(column);
    if (index < 0)
        throw ado::Error(ado::ErrorNumber::ColumnNotFound, QStringLiteral("The table %1 has no column %2.").arg(name, column));
    return columns[index];
}

const ColumnDefinition &TableDefinition::column(const QString &column) const
{
    // Sends both overloads through one lookup, so that they raise the same error for an unknown
    // column.
    return const_cast<TableDefinition *>(this)->column(column);
}

QStringList TableDefinition::columnNames() const
{
    QStringList names;
    for (const ColumnDefinition &column : columns)
        names << column.name;
    return names;
}

// Gives copies, relations on columns first and those of the table after them; changing one does
// not change the definition.
QList<ForeignKeyClause> TableDefinition::foreignKeys() const
{
    QList<ForeignKeyClause> keys;
    for (const ColumnDefinition &column : columns) {
        if (column.references)
            keys << *column.references;
    }
    for (const TableConstraint &constraint : constraints) {
        if (constraint.kind == TableConstraint::Kind::ForeignKey)
            keys << constraint.foreignKey;
    }
    return keys;
}

// A relation over several columns goes as a whole when column is one of them: asking for A also
// removes a key over (A, B). The column itself stays.
bool TableDefinition::removeForeignKeysOn(const QString &column)
{
    bool removed = false;
    for (ColumnDefinition &definition : columns) {
        if (definition.references && definition.name.compare(column, Qt::CaseInsensitive) == 0) {
            definition.references.reset();
            removed = true;
        }
    }
    // Runs backwards because removeAt() moves the later entries down; going forwards would skip
    // the one after each removal.
    for (int i = int(constraints.size()) - 1; i >= 0; --i) {
        const TableConstraint &constraint = constraints[i];
        if (constraint.kind == TableConstraint::Kind::ForeignKey
            && constraint.foreignKey.columns.contains(column, Qt::CaseInsensitive)) {
            constraints.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

bool TableDefinition::removeForeignKey(const QString &name, const QString &column, const QString &referredTable)
{
    // Relations without a name all hold an empty one, so an empty name must not be compared or it
    // would match every one of them. The other way to match needs both the referring column and
    // the referred table.
    auto matches = [&](const ForeignKeyClause &fk) {
        if (!name.isEmpty() && fk.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        return fk.columns.contains(column, Qt::CaseInsensitive) && fk.table.compare(referredTable, Qt::CaseInsensitive) == 0;
    };
    bool removed = false;
    for (ColumnDefinition &definition : columns) {
        if (definition.references && matches(*definition.references)) {
            definition.references.reset();
            removed = true;
        }
    }
    for (int i = int(constraints.size()) - 1; i >= 0; --i) {
        if (constraints[i].kind == TableConstraint::Kind::ForeignKey && matches(constraints[i].foreignKey)) {
            constraints.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

// Gives the statements trimmed and without their semicolons; empty ones are dropped, so "a;;b"
// gives two. The last needs no semicolon. Comments that begin with two hyphens are left out of the
// result.
QStringList splitStatements(const QString &sql)
{
    QStringList statements;
    QString current;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Copies a quoted part whole, so a semicolon inside it does not split. The inner loop
            // stops on the closing quote and the outer ++i steps over it. A doubled quote simply
            // reads as two quoted parts in a row.
            const int start = i++;
            while (i < n && sql[i] != c)
                ++i;
            current += sql.mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            // A newline takes the comment's place, so that the words before and after it do not
            // run together.
            current += u'\n';
            continue;
        }
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

} // namespace schema
