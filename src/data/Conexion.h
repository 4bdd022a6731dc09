// An open database connection: the embedded SQLite database or SQL Server through ODBC.
// Statements are written in T-SQL; on SQLite they are adapted in one place (SqliteDialect).
// Every statement is announced on `Statement` with its text as written, before adaptation.
#pragma once

#include "varnel_controles_export.h"

#include <QObject>
#include <QHash>
#include <unordered_map>
#include <vector>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

struct sqlite3;
struct sqlite3_stmt;

namespace Varnel_Controles {

class VARNEL_CONTROLES_EXPORT Conexion : public QObject
{
    Q_OBJECT

public:
    enum Dialect { SqlServer, Sqlite };

    /// Opens `url`: "sqlite:PATH" (an existing database file) or
    /// "mssql://user:password@host:port/database?tds=7.4&timeout=5&driver=FreeTDS".
    /// Throws DbError with a Spanish message when the URL, driver or server fails;
    /// a server that does not answer fails within the login timeout (5 s by default).
    /// On SQL Server the session is then set up by the statements of sessionStatements().
    /// An SQLite file that this user cannot write (or in a folder it cannot write) opens
    /// read-only; a database locked by another workstation fails after the busy wait.
    /// An SQLite file must be a company database (an SQLite file with the Empresas table); an
    /// empty or foreign file is refused untouched. Delete it before the application object:
    /// Qt's register of connections goes with that, and a connection still open then stays open.
    static Conexion *open(const QString &url, QObject *parent = nullptr);
    /// Creates (or opens) an SQLite database file, creating it when missing.
    static Conexion *createSqlite(const QString &path, QObject *parent = nullptr);
    /// The ODBC connection string built for an mssql:// URL without user and password.
    /// Throws DbError for a `tds` that is not a protocol version (7.0-7.4, 8.0, auto).
    static QString odbcConnectionString(const QUrl &url);
    struct OdbcCredentials
    {
        QString user, password;
    };
    /// User and password of an mssql:// URL written for the driver, as Qt appends them to the
    /// string (";UID=" user ";PWD=" password). Throws DbError for a value FreeTDS cannot
    /// receive (one holding "};" or a NUL).
    static OdbcCredentials odbcCredentials(const QUrl &url);
    /// The ODBC connect options for an mssql:// URL (ODBC 3, login timeout). Throws DbError
    /// for a `timeout` that is not a whole number of seconds from 1 to 300.
    static QString odbcConnectOptions(const QUrl &url);
    /// Registers the library's collation (MODERN_SPANISH_CI_AS) and T-SQL functions on an SQLite
    /// handle a host or tool opened itself, so that it can read and write the text columns.
    static void registerSqliteExtensions(sqlite3 *handle);

    ~Conexion() override;

    Dialect dialect() const { return m_dialect; }
    /// The statements sent by open() to set up the session, in order (SQL Server: the day-first
    /// date order). They were announced on Statement before any receiver could connect.
    QStringList sessionStatements() const { return m_sessionStatements; }
    /// The Qt connection, for code that needs the raw driver (benchmarks, the generator).
    QSqlDatabase database() const;
    /// The connection a forward-only read runs on. On an SQLite file, outside a transaction, one
    /// of its reading connections to the same file that no other read holds: a read left open (a
    /// search dialog's list, barcodes being browsed) keeps its own, so it never holds back this
    /// connection's writes nor makes the next reads see the data as they were when it began.
    /// Inside a transaction, the connection itself, so that reads see the transaction's writes.
    QSqlDatabase readDatabase();
    /// The statement as the database receives it (adapted on SQLite). Throws DbError for a
    /// statement holding text SQL cannot store: every statement passes here before it is prepared.
    QString adapt(const QString &tsql) const;

    /// How long a statement waits for another workstation's lock before the clerk is told
    /// that the database is busy (SQLite), in milliseconds. Connections opened from now on
    /// start with this wait; 2000 unless the host sets another.
    static void setDefaultBusyTimeout(int milliseconds);
    static int defaultBusyTimeout();
    /// The same wait for this connection only.
    void setBusyTimeout(int milliseconds);
    /// An SQLite database opened read-only (its file or folder cannot be written): reads
    /// work, every write fails at once with a DbError saying so.
    bool isReadOnly() const { return m_readOnly; }

    /// Runs INSERT / UPDATE / DELETE; returns the rows affected. Throws DbError, also before
    /// anything is written when the connection is read-only or its SQLite file was deleted
    /// or replaced since it was opened.
    int execute(const QString &tsql);
    /// Transactions, nested: inside an open one, beginTrans sets a savepoint that commitTrans
    /// keeps for the outer one and rollbackTrans undoes alone. Levels end in reverse order
    /// (TransactionScope does it). On SQLite the outermost takes the write lock at once
    /// (BEGIN IMMEDIATE), so two workstations queue instead of failing halfway. When a failure
    /// ended the whole transaction (SQLite rolls back on some errors), every later write and the
    /// outer commit throw DbError instead of running outside it.
    void beginTrans();
    void commitTrans();
    /// Undoes the innermost level; with no level open it does nothing.
    void rollbackTrans();
    /// Undoes every open level from the innermost to `level` (1 is the outermost); levels
    /// already ended are left alone.
    void rollbackTo(int level);
    bool inTransaction() const { return m_depth > 0; }
    /// How many transaction levels are open (0 outside a transaction).
    int transactionLevel() const { return m_depth; }

    /// Announces a statement (the recordset calls it for the queries it opens).
    void trace(const QString &tsql) { Q_EMIT Statement(tsql); }

    /// The library-wide connection: the first one handed to the library, kept for the life
    /// of the process (a later assignment is ignored). Null when none was given or it was closed.
    static Conexion *shared();
    /// Stores `connection` in the library-wide slot unless it already holds one.
    static void setShared(Conexion *connection);
    /// Empties the library-wide slot (host shutdown, tests).
    static void resetShared();

Q_SIGNALS:
    /// A statement is about to run; `tsql` is its text before any adaptation. Those that
    /// open() sent are kept in sessionStatements().
    void Statement(const QString &tsql);

private:
    Conexion(Dialect dialect, const QString &connectionName, QObject *parent);
    static Conexion *openSqlite(const QString &path, QObject *parent, bool companyDatabase);
    void prepareSqlite(bool companyDatabase);
    QString openReader();
    void requireWritable() const;
    void rebuildTextIndexes();
    void prepareSqlServer();
    void run(const QString &sql);
    void outermost(const QString &sqlite, bool (QSqlDatabase::*driverCall)());
    bool transactionLost();
    void requireLiveTransaction();

    Dialect m_dialect;
    QString m_name;
    QString m_path;               // SQLite: the database file
    sqlite3 *m_handle = nullptr;  // SQLite: the driver's handle
    struct Reader
    {
        QString name;
        sqlite3 *handle;
    };
    QList<Reader> m_readers;       // SQLite: the reading connections opened so far
    bool m_readOnly = false;
    int m_busyTimeout = 0;         // SQLite: milliseconds a statement waits for a lock
    int m_depth = 0;              // open transaction levels
    bool m_lost = false;          // the database ended the transaction while levels were open
    QStringList m_sessionStatements;

    // Forward-only reads prepared once (SQLite): by reading connection and statement text with
    // its literals as parameters; a recordset takes one while open and gives it back on close.
    // Forward-only reads prepared once (SQLite): by reading connection and statement text with
    // its literals as parameters; a recordset takes one while open and gives it back on close.
    friend class Recordset;
    std::unordered_map<QString, std::vector<QSqlQuery>> m_prepared;
    struct SchemaCheck
    {
        sqlite3_stmt *version = nullptr; // "PRAGMA schema_version"
        int seen = -1;                   // the version the handle's schema was loaded at
    };
    std::unordered_map<sqlite3 *, SchemaCheck> m_schemaChecks;
    /// SQLite: brings the schema `db` knows up to date with the file's (another workstation may
    /// have changed a table). Throws DbError when the file cannot be read (locked past the wait).
    void refreshSchema(const QSqlDatabase &db);
};

} // namespace Varnel_Controles
