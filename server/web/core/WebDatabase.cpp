/*
 * Stores accounts, login tokens, meetings and documents in one SQLite file through Qt's SQL
 * module. Opening narrows the file's permissions, connects and then brings the schema up to date;
 * the other methods rely on that having succeeded. Each of them fetches the connection again by
 * its name, prepares a statement and binds values by position, so the order of the bind calls must
 * follow the question marks. Writes that fail leave SQLite's message in a shared error field,
 * while lookups answer a failed query just as they answer a missing row.
 */
#include "web/core/WebDatabase.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt keeps connections in one process-wide table by name, and adding a name twice replaces the
// earlier connection. The counter gives each object a name of its own.
QAtomicInt connectionCounter;

// A null QString would bind as SQL NULL; an absent text is stored as an empty one.
QString text(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Version 1 of the schema, run in this order by migrate(). AUTOINCREMENT keeps the id of a deleted
// row from being handed out again, so an old id cannot come to mean a new record. The cascades
// work only while foreign keys are switched on for the connection.
const char *const schemaV1[] = {
    "CREATE TABLE accounts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL UNIQUE,"
    " display_name TEXT NOT NULL DEFAULT '',"
    " first_name TEXT NOT NULL DEFAULT '',"
    " last_name TEXT NOT NULL DEFAULT '',"
    " password_hash TEXT NOT NULL,"
    " load_balanced INTEGER NOT NULL DEFAULT 0,"
    " administrator INTEGER NOT NULL DEFAULT 0,"
    " audience_limit INTEGER NOT NULL DEFAULT 500)",
    "CREATE TABLE login_tokens ("
    " token_hash TEXT PRIMARY KEY,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " expires_at INTEGER NOT NULL)",
    "CREATE TABLE meetings ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " title TEXT NOT NULL,"
    " description TEXT NOT NULL DEFAULT '',"
    " start_time INTEGER NOT NULL DEFAULT 0,"
    " end_time INTEGER NOT NULL DEFAULT 0,"
    " created_time INTEGER NOT NULL DEFAULT 0,"
    " deleted_time INTEGER NOT NULL DEFAULT 0,"
    " time_zone TEXT NOT NULL DEFAULT 'UTC',"
    " scope_id TEXT NOT NULL UNIQUE,"
    " public_chat_allowed INTEGER NOT NULL DEFAULT 1,"
    " attendee_list_allowed INTEGER NOT NULL DEFAULT 1,"
    " host_token TEXT NOT NULL UNIQUE,"
    " candidate_token TEXT NOT NULL UNIQUE,"
    " audience_token TEXT NOT NULL UNIQUE)",
    "CREATE TABLE documents ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " label TEXT NOT NULL,"
    " mime_type TEXT NOT NULL,"
    " page_type TEXT NOT NULL DEFAULT '',"
    " path TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE document_pages ("
    " document_id INTEGER NOT NULL REFERENCES documents(id) ON DELETE CASCADE,"
    " num INTEGER NOT NULL,"
    " mime_type TEXT NOT NULL,"
    " path TEXT NOT NULL,"
    " PRIMARY KEY (document_id, num))",
};

// The order is a contract with meetingFrom(), which reads by position: a column added or moved
// here must be added or moved there too.
const char *const meetingColumns =
    "id, account_id, title, description, start_time, end_time, created_time, deleted_time, time_zone,"
    " scope_id, public_chat_allowed, attendee_list_allowed, host_token, candidate_token, audience_token";

// The query must already stand on a row, and must have selected exactly meetingColumns, from 0 for
// the id to 14 for the audience token.
MeetingRecord meetingFrom(const QSqlQuery &q)
{
    MeetingRecord m;
    m.id = q.value(0).toLongLong();
    m.accountId = q.value(1).toLongLong();
    m.title = q.value(2).toString();
    m.description = q.value(3).toString();
    m.startTime = q.value(4).toLongLong();
    m.endTime = q.value(5).toLongLong();
    m.createdTime = q.value(6).toLongLong();
    m.deletedTime = q.value(7).toLongLong();
    m.timeZone = q.value(8).toString();
    m.scopeId = q.value(9).toString();
    m.publicChatAllowed = q.value(10).toBool();
    m.attendeeListAllowed = q.value(11).toBool();
    m.hostToken = q.value(12).toString();
    m.candidateToken = q.value(13).toString();
    m.audienceToken = q.value(14).toString();
    return m;
}

// Read by position in accountFrom(), 0 to 8, so both change together.
const char *const accountColumns = "id, name, display_name, first_name, last_name, password_hash, "
                                   "load_balanced, administrator, audience_limit";

// Carries the password hash along with the rest, so whoever receives the record holds it too.
AccountRecord accountFrom(const QSqlQuery &q)
{
    AccountRecord a;
    a.id = q.value(0).toLongLong();
    a.name = q.value(1).toString();
    a.displayName = q.value(2).toString();
    a.firstName = q.value(3).toString();
    a.lastName = q.value(4).toString();
    a.passwordHash = q.value(5).toString();
    a.loadBalanced = q.value(6).toBool();
    a.administrator = q.value(7).toBool();
    a.audienceLimit = q.value(8).toInt();
    return a;
}

// The file holds meeting tokens: only its owner may read it or list its folder. A folder made here
// is made so; an existing one of ours is narrowed too, unless it is a shared sticky folder (/tmp).
bool restrictAccess(const QString &file, QString *error)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    // Asked before mkpath, since afterwards the folder exists either way and a new one could not
    // be told from an old one.
    const bool existed = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    struct stat st
    {
    };
    if (::stat(folderName.constData(), &st) == 0 &&
        (!existed || (st.st_uid == ::geteuid() && !(st.st_mode & S_ISVTX))))
        ::chmod(folderName.constData(), 0700);
    const QByteArray fileName = QFile::encodeName(file);
    // Creating the file here with mode 0600, ahead of SQLite, means it never exists with wider
    // permissions. The mode counts only for a new file; one already there keeps its own until the
    // next step.
    const int fd = ::open(fileName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot open %1").arg(file);
        return false;
    }
    // Narrows a file that existed before. Working on the descriptor changes the very file that was
    // opened, even if the name has since come to point elsewhere.
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!narrowed) {
        *error = QStringLiteral("cannot make %1 private").arg(file);
        return false;
    }
    return true;
}

} // namespace

// Only the name is chosen here; the connection itself is made by open().
WebDatabase::WebDatabase()
    : m_connection(QStringLiteral("web-db-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

WebDatabase::~WebDatabase()
{
    {
        // The false keeps Qt from opening a closed connection just to close it. The inner block
        // ends this handle's life before removeDatabase, which otherwise warns that the connection
        // is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// On failure the reason is kept in m_error and also copied to `error`, which may be null. Qt ties
// a connection to a thread, so this call, the later ones and the destructor belong on the same
// one.
bool WebDatabase::open(const QString &file, QString *error)
{
    // Has to precede the SQLite open, which would create a missing file with the process's default
    // permissions. SQLite gives its journal files the mode of the database file, so they follow
    // suit.
    if (!restrictAccess(file, &m_error)) {
        if (error)
            *error = m_error;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    if (!db.open()) {
        m_error = db.lastError().text();
        if (error)
            *error = m_error;
        return false;
    }
    if (!migrate()) {
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

// Decides by the number SQLite keeps in the file header as user_version, which is 0 in a fresh
// file: 0 builds the schema, 1 is taken as it is, and 2 or more is refused without touching the
// tables.
bool WebDatabase::migrate()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QSqlQuery q(db);
    // SQLite holds this setting per connection, not in the file, so it is needed at every open. It
    // has no effect inside a transaction and therefore comes before the one below.
    q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A statement that meets another connection's lock waits up to 5000 ms before it fails as
    // busy.
    q.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        m_error = q.lastError().text();
        return false;
    }
    const int version = q.value(0).toInt();
    if (version > 1) {
        m_error = QStringLiteral("the database was made by a newer version of this service");
        return false;
    }
    if (version == 1)
        return true;
    // SQLite can roll back table creation as well, so an interrupted first start leaves an empty
    // file that the next start can build from the beginning.
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return false;
    }
    for (const char *statement : schemaV1) {
        if (!q.exec(QString::fromLatin1(statement))) {
            m_error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    // Set within the same transaction as the tables, so the number and the schema take effect
    // together. Were it written separately, a crash between the two would leave tables under
    // version 0, and the next start would fail on creating them again.
    if (!q.exec(QStringLiteral("PRAGMA user_version = 1"))) {
        m_error = q.lastError().text();
        db.rollback();
        return false;
    }
    return db.commit();
}

// Looks at accounts alone, and a query that fails also answers true.
bool WebDatabase::isEmpty() const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM accounts")) || !q.next())
        return true;
    return q.value(0).toLongLong() == 0;
}

// The id in the record is ignored; the one SQLite assigned is returned. A name already taken
// breaks the UNIQUE rule and gives nullopt, with the reason in m_error.
std::optional<qint64> WebDatabase::addAccount(const AccountRecord &a)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(
        QStringLiteral("INSERT INTO accounts (name, display_name, first_name, last_name, password_hash,"
                       " load_balanced, administrator, audience_limit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(text(a.name));
    q.addBindValue(text(a.displayName));
    q.addBindValue(text(a.firstName));
    q.addBindValue(text(a.lastName));
    q.addBindValue(text(a.passwordHash));
    q.addBindValue(a.loadBalanced ? 1 : 0);
    q.addBindValue(a.administrator ? 1 : 0);
    q.addBindValue(a.audienceLimit);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    return q.lastInsertId().toLongLong();
}

// An unknown id and a failed query both give nullopt, and m_error is not set in either case.
std::optional<AccountRecord> WebDatabase::accountById(qint64 id) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT %1 FROM accounts WHERE id = ?").arg(QLatin1String(accountColumns)));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return accountFrom(q);
}

// SQLite compares the text exactly here, so names that differ only in case are different accounts.
std::optional<AccountRecord> WebDatabase::accountByName(const QString &name) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT %1 FROM accounts WHERE name = ?").arg(QLatin1String(accountColumns)));
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return accountFrom(q);
}

// Takes the hash, not the token itself. The insert fails if that hash is already stored or if no
// account has this id.
bool WebDatabase::addLoginToken(const QString &tokenHash, qint64 accountId, qint64 expiresAtMs)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(
        QStringLiteral("INSERT INTO login_tokens (token_hash, account_id, expires_at) VALUES (?, ?, ?)"));
    q.addBindValue(tokenHash);
    q.addBindValue(accountId);
    q.addBindValue(expiresAtMs);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return false;
    }
    return true;
}

// The caller passes the hash of the token. A token that expires at 5000 is accepted at 4999 and no
// longer at 5000, the moment from which removeExpiredLoginTokens() deletes it; the two conditions
// must stay exact opposites.
std::optional<AccountRecord> WebDatabase::accountByLoginToken(const QString &tokenHash, qint64 nowMs) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT a.id FROM login_tokens t JOIN accounts a ON a.id = t.account_id"
                             " WHERE t.token_hash = ? AND t.expires_at > ?"));
    q.addBindValue(tokenHash);
    q.addBindValue(nowMs);
    if (!q.exec() || !q.next())
        return std::nullopt;
    // Only the id comes from the join; the second lookup keeps the reading of account columns in
    // one place.
    return accountById(q.value(0).toLongLong());
}

// Housekeeping only: expired rows are already passed over at lookup, so a late or failed run lets
// nobody in.
void WebDatabase::removeExpiredLoginTokens(qint64 nowMs)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("DELETE FROM login_tokens WHERE expires_at <= ?"));
    q.addBindValue(nowMs);
    q.exec();
}

// The record's own id is ignored and the new one returned. The scope id and each of the three
// tokens must be unique in their columns. A text left unset is stored as an empty one, which
// counts as a value too, so a second meeting without a scope id is refused.
std::optional<qint64> WebDatabase::addMeeting(const MeetingRecord &m)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral(
        "INSERT INTO meetings (account_id, title, description, start_time, end_time, created_time, "
        "deleted_time,"
        " time_zone, scope_id, public_chat_allowed, attendee_list_allowed, host_token, candidate_token,"
        " audience_token) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(m.accountId);
    q.addBindValue(text(m.title));
    q.addBindValue(text(m.description));
    q.addBindValue(m.startTime);
    q.addBindValue(m.endTime);
    q.addBindValue(m.createdTime);
    q.addBindValue(m.deletedTime);
    q.addBindValue(text(m.timeZone));
    q.addBindValue(text(m.scopeId));
    q.addBindValue(m.publicChatAllowed ? 1 : 0);
    q.addBindValue(m.attendeeListAllowed ? 1 : 0);
    q.addBindValue(text(m.hostToken));
    q.addBindValue(text(m.candidateToken));
    q.addBindValue(text(m.audienceToken));
    if (!q.exec()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    return q.lastInsertId().toLongLong();
}

// Deleted meetings stay in the table with a nonzero deleted_time and are filtered out here.
// Sorting by id gives the order in which they were added. The list is empty both when there are
// none and when the query fails.
QList<MeetingRecord> WebDatabase::meetingsOf(qint64 accountId) const
{
    QList<MeetingRecord> out;
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT %1 FROM meetings WHERE account_id = ? AND deleted_time = 0 ORDER BY id")
                  .arg(QLatin1String(meetingColumns)));
    q.addBindValue(accountId);
    if (!q.exec())
        return out;
    while (q.next())
        out.append(meetingFrom(q));
    return out;
}

// One token both finds the meeting and tells the role it grants: 1 for host, 2 for candidate, 3
// for audience. `role` may be null, and it is left untouched when nothing is found.
std::optional<MeetingRecord> WebDatabase::meetingByToken(const QString &token, int *role) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT %1 FROM meetings WHERE (host_token = ? OR candidate_token = ?"
                             " OR audience_token = ?) AND deleted_time = 0")
                  .arg(QLatin1String(meetingColumns)));
    // Bound three times because each question mark takes a value of its own.
    q.addBindValue(token);
    q.addBindValue(token);
    q.addBindValue(token);
    if (!q.exec() || !q.next())
        return std::nullopt;
    MeetingRecord m = meetingFrom(q);
    // The query does not say which column matched, so the tokens are compared again. One equal to
    // the candidate token fails the first test, passes the second and gives 2; what is left can
    // only be the audience token.
    if (role)
        *role = m.hostToken == token ? 1 : m.candidateToken == token ? 2 : 3;
    return m;
}

// The scope id alone is already unique; asking for the account as well keeps one account from
// reaching another's meeting by its scope id.
std::optional<MeetingRecord> WebDatabase::meetingByScope(qint64 accountId, const QString &scopeId) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(
        QStringLiteral("SELECT %1 FROM meetings WHERE account_id = ? AND scope_id = ? AND deleted_time = 0")
            .arg(QLatin1String(meetingColumns)));
    q.addBindValue(accountId);
    q.addBindValue(scopeId);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return meetingFrom(q);
}

// A column name cannot be bound as a value, so the flag picks between two fixed statements. Any
// flag other than PublicChats changes the attendee list setting.
bool WebDatabase::setMeetingFlag(qint64 meetingId, MeetingFlag flag, bool value)
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(flag == MeetingFlag::PublicChats
                  ? QStringLiteral("UPDATE meetings SET public_chat_allowed = ? WHERE id = ?")
                  : QStringLiteral("UPDATE meetings SET attendee_list_allowed = ? WHERE id = ?"));
    q.addBindValue(value ? 1 : 0);
    q.addBindValue(meetingId);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return false;
    }
    // SQLite counts the rows matched, even if the value was the same before, so false here means
    // that no meeting has this id. In that case m_error keeps whatever it held.
    return q.numRowsAffected() == 1;
}

// The document and its pages are written in one transaction, and a page that fails takes the
// document row back with it. The id in the record is ignored.
std::optional<qint64> WebDatabase::addDocument(const DocumentRecord &d)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO documents (account_id, label, mime_type, page_type, path) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(d.accountId);
    q.addBindValue(text(d.label));
    q.addBindValue(text(d.mimeType));
    q.addBindValue(text(d.pageType));
    q.addBindValue(text(d.path));
    if (!q.exec()) {
        m_error = q.lastError().text();
        db.rollback();
        return std::nullopt;
    }
    // Read before the page inserts, as the pages refer to the document by this id.
    const qint64 id = q.lastInsertId().toLongLong();
    for (const DocumentRecord::Page &p : d.pages) {
        QSqlQuery pq(db);
        pq.prepare(QStringLiteral(
            "INSERT INTO document_pages (document_id, num, mime_type, path) VALUES (?, ?, ?, ?)"));
        pq.addBindValue(id);
        // Numbers come from the caller and must differ within one document: two pages numbered 3
        // break the primary key and undo the whole document.
        pq.addBindValue(p.num);
        pq.addBindValue(text(p.mimeType));
        pq.addBindValue(text(p.path));
        if (!pq.exec()) {
            m_error = pq.lastError().text();
            db.rollback();
            return std::nullopt;
        }
    }
    db.commit();
    return id;
}

// Runs one further query for each document to collect its pages, so the cost grows with the number
// of documents.
QList<DocumentRecord> WebDatabase::documentsOf(qint64 accountId) const
{
    QList<DocumentRecord> out;
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT id, account_id, label, mime_type, page_type, path FROM documents WHERE "
                             "account_id = ? ORDER BY id"));
    q.addBindValue(accountId);
    if (!q.exec())
        return out;
    while (q.next()) {
        DocumentRecord d;
        d.id = q.value(0).toLongLong();
        d.accountId = q.value(1).toLongLong();
        d.label = q.value(2).toString();
        d.mimeType = q.value(3).toString();
        d.pageType = q.value(4).toString();
        d.path = q.value(5).toString();
        // A query of its own, because the outer one is still being stepped through and preparing
        // it again would lose its place.
        QSqlQuery pq(db);
        pq.prepare(QStringLiteral(
            "SELECT num, mime_type, path FROM document_pages WHERE document_id = ? ORDER BY num"));
        pq.addBindValue(d.id);
        if (pq.exec()) {
            // The braces fill the page's fields in the order of the SELECT above, so the two must
            // be changed together.
            while (pq.next())
                d.pages.append({pq.value(0).toInt(), pq.value(1).toString(), pq.value(2).toString()});
        }
        out.append(d);
    }
    return out;
}
