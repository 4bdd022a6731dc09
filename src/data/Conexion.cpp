#include "data/Conexion.h"

#include "data/DbError.h"
#include "data/SqlText.h"
#include "data/SqliteDialect.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrlQuery>
#include <atomic>
#include <sqlite3.h>
#include <unistd.h>

namespace Varnel_Controles {

namespace {

// The longest wait for a server to answer the login, in seconds.
constexpr int kMaxLoginTimeout = 300;
// Milliseconds a new SQLite connection waits for another workstation's lock.
int g_busyTimeout = 2000;

QPointer<Conexion> g_shared;
std::atomic<int> g_counter{0};

// A value in a connection string for Microsoft's driver: in braces, "}" doubled.
QString braced(const QString &value)
{
    QString v = value;
    v.replace(u'}', QLatin1String("}}"));
    return u'{' + v + u'}';
}

// Whether this user may change the database: the file and the folder that takes its journal.
bool writable(const QString &path)
{
    const QFileInfo file(path);
    return ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) == 0
        && ::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) == 0;
}

// How a database that cannot be written is opened for reading. A WAL database needs its
// shared-memory file; where there is none and none can be made, no workstation is writing
// it either, and it is read as an unchanging file, unless its log still holds changes that
// such a reading would not see.
QString readOnlyUri(const QString &path)
{
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    QFile file(path);
    const bool wal = file.open(QIODevice::ReadOnly) && file.read(20).mid(18, 2) == QByteArray("\x02\x02", 2);
    if (wal && !QFileInfo::exists(path + QStringLiteral("-shm"))) {
        if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
            throw DbError(DbError::ProviderError,
                          QStringLiteral("La base de datos %1 tiene cambios guardados que solo se pueden leer desde un "
                                         "puesto con permiso de escritura en su carpeta. Ábrala primero en uno de esos "
                                         "puestos.").arg(path));
        return uri + QStringLiteral("?immutable=1");
    }
    return uri + QStringLiteral("?mode=ro");
}

// An existing file is opened only if it is an SQLite database: an empty file or another kind
// of file is refused before anything is written to it.
void requireDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbError::ProviderError, QStringLiteral("No se puede leer la base de datos %1: %2").arg(path, file.errorString()));
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        throw DbError(DbError::ProviderError,
                      QStringLiteral("El fichero %1 no es una base de datos de la empresa.").arg(path));
}

// A value in a connection string for FreeTDS. Its parser takes a plain value up to the next
// ";", and a value opened by "{" up to the first "}" that a ";" follows, exactly as written
// (a doubled "}" stays doubled). So a value goes plain unless it holds ";" or begins with
// "{"; then it goes in braces, which only a "};" inside it cannot survive.
QString freeTdsValue(const QString &value, const QString &what)
{
    if (value.contains(QChar(0)))
        throw DbError(DbError::ProviderError, QStringLiteral("%1 contiene un carácter nulo y no se puede enviar al servidor.").arg(what));
    if (!value.contains(u';') && !value.startsWith(u'{'))
        return value;
    if (value.contains(QLatin1String("};")))
        throw DbError(DbError::ProviderError,
                      QStringLiteral("%1 contiene «};», que el controlador FreeTDS no puede recibir. "
                                     "Cambie ese valor en el servidor o use el controlador ODBC de Microsoft.").arg(what));
    return u'{' + value + u'}';
}

bool isFreeTds(const QString &driver)
{
    return !driver.contains(QLatin1String("ODBC Driver"), Qt::CaseInsensitive);
}

QString odbcDriver(const QUrlQuery &query)
{
    return query.hasQueryItem(QStringLiteral("driver")) ? query.queryItemValue(QStringLiteral("driver"))
                                                        : QStringLiteral("FreeTDS");
}

void requireDriver(const QString &driver, const QString &package)
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(DbError::ProviderError,
                      QStringLiteral("Falta el controlador %1 de Qt (paquete %2).").arg(driver, package));
}

} // namespace

Conexion::Conexion(Dialect dialect, const QString &connectionName, QObject *parent)
    : QObject(parent), m_dialect(dialect), m_name(connectionName)
{
}

Conexion::~Conexion()
{
    m_prepared.clear(); // the prepared reads go before their connections
    for (const auto &[handle, check] : m_schemaChecks)
        sqlite3_finalize(check.version);
    QStringList names{m_name};
    for (const Reader &reader : std::as_const(m_readers))
        names.prepend(reader.name);
    for (const QString &name : std::as_const(names)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase Conexion::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void Conexion::refreshSchema(const QSqlDatabase &db)
{
    sqlite3 *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    SchemaCheck &check = m_schemaChecks[handle];
    int rc = check.version ? SQLITE_OK : sqlite3_prepare_v2(handle, "PRAGMA schema_version", -1, &check.version, nullptr);
    int version = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check.version);
        version = sqlite3_column_int(check.version, 0);
        sqlite3_reset(check.version);
    }
    // A statement reading the schema table checks the handle's schema against the file's and
    // reloads it when they differ.
    if (rc == SQLITE_ROW && version != check.seen) {
        rc = sqlite3_exec(handle, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            check.seen = version;
            rc = SQLITE_ROW;
        }
    }
    if (rc != SQLITE_ROW)
        throw DbError::fromSql(QSqlError(QString(), QString::fromUtf8(sqlite3_errstr(rc)), QSqlError::StatementError,
                                         QString::number(rc)));
}

QSqlDatabase Conexion::readDatabase()
{
    if (m_dialect != Sqlite || m_depth > 0 || m_path == QLatin1String(":memory:"))
        return database();
    // A connection whose statements are all finished or reset holds no snapshot: a read on it
    // starts from the data as they are now.
    const auto held = [](sqlite3 *handle) {
        for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
            if (sqlite3_stmt_busy(s))
                return true;
        return false;
    };
    for (const Reader &reader : std::as_const(m_readers))
        if (!held(reader.handle))
            return QSqlDatabase::database(reader.name, false);
    return QSqlDatabase::database(openReader(), false);
}

// Another connection to the SQLite file, for reads outside transactions: opened as the first one
// was, and refusing to write. Returns its name.
QString Conexion::openReader()
{
    const QSqlDatabase main = database();
    const QString name = m_name + QStringLiteral("_lectura_%1").arg(m_readers.size() + 1);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(main.databaseName());
        db.setConnectOptions(main.connectOptions());
        if (db.open()) {
            sqlite3 *reader = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
            SqliteDialect::registerFunctions(reader);
            sqlite3_busy_timeout(reader, m_busyTimeout);
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA query_only = 1"))) {
                m_readers.append({name, reader});
                return name;
            }
            failure = DbError::fromSql(q.lastError()).Description();
        } else {
            failure = QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(m_path, db.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    throw DbError(DbError::ProviderError, failure);
}

void Conexion::registerSqliteExtensions(sqlite3 *handle)
{
    SqliteDialect::registerFunctions(handle);
}

Conexion *Conexion::createSqlite(const QString &path, QObject *parent)
{
    return openSqlite(path, parent, false);
}

Conexion *Conexion::openSqlite(const QString &path, QObject *parent, bool companyDatabase)
{
    requireDriver(QStringLiteral("QSQLITE"), QStringLiteral("libqt6sql6-sqlite"));
    const QString name = QStringLiteral("kd_%1").arg(++g_counter);
    auto *conn = new Conexion(Sqlite, name, parent);
    conn->m_path = path;
    conn->m_busyTimeout = g_busyTimeout;
    conn->m_readOnly = path != QLatin1String(":memory:") && QFileInfo::exists(path) && !writable(path);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout);
        if (conn->m_readOnly) {
            db.setDatabaseName(readOnlyUri(path));
            options += QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
        } else {
            db.setDatabaseName(path);
        }
        db.setConnectOptions(options);
        if (!db.open())
            failure = QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(path, db.lastError().text());
    }
    try {
        if (!failure.isEmpty())
            throw DbError(DbError::ProviderError, failure);
        conn->prepareSqlite(companyDatabase);
    } catch (...) {
        delete conn;
        throw;
    }
    return conn;
}

void Conexion::prepareSqlite(bool companyDatabase)
{
    QSqlDatabase db = database();
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(DbError::ProviderError, QStringLiteral("El controlador SQLite no ofrece su conexión interna."));
    m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    SqliteDialect::registerFunctions(m_handle);
    QSqlQuery q(db);
    // A company database is known by its table of companies; another file is left untouched.
    if (companyDatabase
        && (!q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Empresas'")) || !q.next())) {
        if (q.lastError().isValid())
            throw DbError::fromSql(q.lastError());
        throw DbError(DbError::ProviderError, QStringLiteral("El fichero %1 no es una base de datos de la empresa.").arg(m_path));
    }
    if (!m_readOnly && !q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        throw DbError::fromSql(q.lastError());
    // A connection that cannot read its schema (another workstation holds it locked) is not
    // handed out as open.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
        throw DbError::fromSql(q.lastError());
    rebuildTextIndexes();
}

// Indexes on text columns are kept in the collation's order. A file last indexed under an
// earlier order (its user_version below the collation's) has them rebuilt once, so that
// seeks and sorts agree; a read-only file is left as it is.
void Conexion::rebuildTextIndexes()
{
    QSqlQuery q(database());
    if (m_readOnly || !q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()
        || q.value(0).toInt() >= SqliteDialect::kCollationVersion)
        return;
    q.finish();
    beginTrans();
    try {
        run(QStringLiteral("REINDEX MODERN_SPANISH_CI_AS"));
        run(QStringLiteral("PRAGMA user_version = %1").arg(SqliteDialect::kCollationVersion));
        commitTrans();
    } catch (const DbError &) {
        rollbackTrans();
        throw;
    }
}

Conexion *Conexion::open(const QString &urlText, QObject *parent)
{
    if (urlText.startsWith(QLatin1String("sqlite:"))) {
        const QString path = urlText.mid(7);
        if (path.isEmpty())
            throw DbError(DbError::ProviderError, QStringLiteral("URL de conexión no válida: falta la ruta en «%1».").arg(urlText));
        if (path == QLatin1String(":memory:"))
            return createSqlite(path, parent);
        if (!QFileInfo::exists(path))
            throw DbError(DbError::ProviderError, QStringLiteral("No existe la base de datos %1.").arg(path));
        requireDatabaseFile(path);
        return openSqlite(path, parent, true);
    }
    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("mssql") || url.host().isEmpty()
        || url.path().size() < 2)
        throw DbError(DbError::ProviderError,
                      QStringLiteral("URL de conexión no válida: «%1». Use sqlite:RUTA o "
                                     "mssql://usuario:clave@servidor:puerto/base").arg(urlText));
    const QString connectionString = odbcConnectionString(url);
    const QString connectOptions = odbcConnectOptions(url);
    const OdbcCredentials credentials = odbcCredentials(url);
    requireDriver(QStringLiteral("QODBC"), QStringLiteral("libqt6sql6-odbc"));
    const QString name = QStringLiteral("kd_%1").arg(++g_counter);
    auto *conn = new Conexion(SqlServer, name, parent);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    // User and password apart: Qt tests only the database name for ".dsn".
    db.setDatabaseName(connectionString);
    db.setUserName(credentials.user);
    db.setPassword(credentials.password);
    db.setConnectOptions(connectOptions);
    const QString server = QStringLiteral("%1:%2").arg(url.host()).arg(url.port(1433));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        delete conn;
        throw DbError(DbError::ProviderError,
                      QStringLiteral("No se pudo conectar con el servidor %1: %2").arg(server, error.text()));
    }
    try {
        conn->prepareSqlServer();
    } catch (const DbError &e) {
        db = QSqlDatabase();
        delete conn;
        throw DbError(e.Number(), QStringLiteral("No se pudo preparar la sesión con el servidor %1: %2").arg(server, e.Description()));
    }
    return conn;
}

// The library writes short dates day first ("21/11/2026"), and a login made without a
// language reads them month first (us_english). The date order alone is set: SET LANGUAGE
// would also change the first day of the week and the language of the server's messages.
void Conexion::prepareSqlServer()
{
    for (const QString &statement : {QStringLiteral("SET DATEFORMAT dmy")}) {
        m_sessionStatements << statement;
        Q_EMIT Statement(statement);
        // A plain batch: run inside a server cursor's procedure, a SET would end with it.
        QSqlQuery q(database());
        q.setForwardOnly(true);
        if (!q.exec(statement))
            throw DbError::fromSql(q.lastError());
    }
}

QString Conexion::odbcConnectionString(const QUrl &url)
{
    const QUrlQuery query(url);
    const QString driver = odbcDriver(query);
    const QString database = url.path().mid(1);
    QStringList parts;
    parts << QStringLiteral("DRIVER=%1").arg(braced(driver));
    if (!isFreeTds(driver)) {
        // Microsoft's driver: one SERVER value, encryption on unless the site says otherwise.
        parts << QStringLiteral("SERVER=tcp:%1,%2").arg(url.host()).arg(url.port(1433));
        if (query.hasQueryItem(QStringLiteral("encrypt")))
            parts << QStringLiteral("Encrypt=%1").arg(query.queryItemValue(QStringLiteral("encrypt")));
        if (query.hasQueryItem(QStringLiteral("trust")))
            parts << QStringLiteral("TrustServerCertificate=%1").arg(query.queryItemValue(QStringLiteral("trust")));
        parts << QStringLiteral("DATABASE=%1").arg(braced(database));
    } else {
        parts << QStringLiteral("SERVER=%1").arg(url.host()) << QStringLiteral("PORT=%1").arg(url.port(1433));
        static const QStringList versions{QStringLiteral("7.0"), QStringLiteral("7.1"), QStringLiteral("7.2"),
                                          QStringLiteral("7.3"), QStringLiteral("7.4"), QStringLiteral("8.0"),
                                          QStringLiteral("auto")};
        const QString tds = query.hasQueryItem(QStringLiteral("tds")) ? query.queryItemValue(QStringLiteral("tds"))
                                                                      : QStringLiteral("7.4");
        if (!versions.contains(tds))
            throw DbError(DbError::ProviderError,
                          QStringLiteral("URL de conexión no válida: tds=%1; la versión del protocolo es una de estas: %2.")
                              .arg(tds, versions.join(QStringLiteral(", "))));
        parts << QStringLiteral("TDS_Version=%1").arg(tds);
        parts << QStringLiteral("ClientCharset=UTF-8");
        parts << QStringLiteral("DATABASE=") + freeTdsValue(database, QStringLiteral("El nombre de la base de datos"));
    }
    parts << QStringLiteral("MARS_Connection=Yes");
    const QString text = parts.join(u';') + u';';
    // Qt's ODBC driver reads a database name holding ".dsn" as the path of a file DSN.
    if (text.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        throw DbError(DbError::ProviderError,
                      QStringLiteral("La URL de conexión contiene «.dsn» en el servidor o en la base de datos, "
                                     "y el controlador ODBC de Qt la tomaría por un fichero DSN."));
    return text;
}

Conexion::OdbcCredentials Conexion::odbcCredentials(const QUrl &url)
{
    const QString user = url.userName(QUrl::FullyDecoded), password = url.password(QUrl::FullyDecoded);
    const bool freeTds = isFreeTds(odbcDriver(QUrlQuery(url)));
    // Qt appends ";UID=" + user + ";PWD=" + password to the string, the password last; FreeTDS
    // would keep the closing brace of a braced value that ends the string, so each ends in ";".
    const auto value = [freeTds](const QString &text, const QString &what) {
        if (text.isEmpty())
            return text;
        return freeTds ? freeTdsValue(text, what) + u';' : braced(text);
    };
    return {value(user, QStringLiteral("El usuario")), value(password, QStringLiteral("La contraseña"))};
}

QString Conexion::odbcConnectOptions(const QUrl &url)
{
    const QUrlQuery query(url);
    int timeout = 5;
    if (query.hasQueryItem(QStringLiteral("timeout"))) {
        const QString text = query.queryItemValue(QStringLiteral("timeout"));
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
        timeout = digits.match(text).hasMatch() ? text.toInt() : 0;
        if (timeout < 1 || timeout > kMaxLoginTimeout)
            throw DbError(DbError::ProviderError,
                          QStringLiteral("URL de conexión no válida: timeout=%1; el tiempo de espera es un número "
                                         "de segundos entre 1 y %2.").arg(text, QString::number(kMaxLoginTimeout)));
    }
    return QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout);
}

void Conexion::setDefaultBusyTimeout(int milliseconds) { g_busyTimeout = qMax(0, milliseconds); }

int Conexion::defaultBusyTimeout() { return g_busyTimeout; }

void Conexion::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = qMax(0, milliseconds);
    if (m_handle)
        sqlite3_busy_timeout(m_handle, m_busyTimeout);
    for (const Reader &reader : std::as_const(m_readers))
        sqlite3_busy_timeout(reader.handle, m_busyTimeout);
}

void Conexion::requireWritable() const
{
    if (m_readOnly)
        throw DbError(DbError::ProviderError,
                      QStringLiteral("La base de datos %1 está abierta solo para consultar (este puesto no puede "
                                     "escribir en su carpeta): no se ha guardado el cambio.").arg(m_path));
    int moved = 0;
    if (m_handle && sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        throw DbError(DbError::ProviderError,
                      QStringLiteral("La base de datos %1 se ha borrado o sustituido mientras estaba abierta: no se ha "
                                     "guardado el cambio. Cierre el programa y vuelva a abrirlo.").arg(m_path));
}

QString Conexion::adapt(const QString &tsql) const
{
    if (m_dialect == Sqlite)
        return SqliteDialect::adapt(tsql);
    SqlText::comprobarInstruccion(tsql);
    return tsql;
}

int Conexion::execute(const QString &tsql)
{
    const QString statement = adapt(tsql);
    requireLiveTransaction();
    Q_EMIT Statement(tsql);
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DbError(DbError::ProviderError, QStringLiteral("La conexión con la base de datos está cerrada."));
    requireWritable();
    QSqlQuery q(db);
    q.setForwardOnly(true); // a write needs no cursor (FreeTDS would open a server cursor for it)
    if (!q.exec(statement))
        throw DbError::fromSql(q.lastError());
    return q.numRowsAffected();
}

// Runs a transaction statement of the layer itself (not announced).
void Conexion::run(const QString &sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw DbError::fromSql(q.lastError());
}

// The outermost level: a statement on SQLite, the driver's own call on SQL Server.
void Conexion::outermost(const QString &sqlite, bool (QSqlDatabase::*driverCall)())
{
    if (m_dialect == Sqlite) {
        run(sqlite);
        return;
    }
    QSqlDatabase db = database();
    if (!(db.*driverCall)())
        throw DbError::fromSql(db.lastError());
}

// SQLite ends the whole transaction on some failures (a trigger's RAISE(ROLLBACK), a full
// disk); the open levels then no longer protect anything.
bool Conexion::transactionLost()
{
    if (m_depth > 0 && !m_lost && m_dialect == Sqlite) {
        const QVariant handle = database().driver()->handle();
        m_lost = handle.isValid() && sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(handle.constData())) != 0;
    }
    return m_lost;
}

void Conexion::requireLiveTransaction()
{
    if (transactionLost())
        throw DbError(DbError::ProviderError,
                      QStringLiteral("La transacción se deshizo entera por un error anterior: no se ha guardado nada."));
}

void Conexion::beginTrans()
{
    requireWritable();
    requireLiveTransaction();
    const QString savepoint = QStringLiteral("kd_%1").arg(m_depth + 1);
    if (m_depth > 0) {
        run((m_dialect == Sqlite ? QStringLiteral("SAVEPOINT ") : QStringLiteral("SAVE TRANSACTION ")) + savepoint);
    } else {
        outermost(QStringLiteral("BEGIN IMMEDIATE"), &QSqlDatabase::transaction);
    }
    ++m_depth;
}

void Conexion::commitTrans()
{
    if (m_depth == 0)
        throw DbError(DbError::ProviderError, QStringLiteral("No hay ninguna transacción abierta que confirmar."));
    try {
        requireLiveTransaction();
    } catch (const DbError &) {
        m_lost = --m_depth > 0; // the caller's levels end one by one
        throw;
    }
    try {
        requireWritable();
    } catch (const DbError &) {
        rollbackTrans();
        throw;
    }
    if (m_depth == 1)
        outermost(QStringLiteral("COMMIT"), &QSqlDatabase::commit);
    else if (m_dialect == Sqlite) // a savepoint on SQL Server simply stays until the outer end
        run(QStringLiteral("RELEASE SAVEPOINT kd_%1").arg(m_depth));
    --m_depth;
}

void Conexion::rollbackTrans()
{
    if (m_depth == 0)
        return;
    const bool lost = transactionLost();
    const int level = m_depth--;
    if (lost) { // nothing left to undo
        m_lost = m_depth > 0;
        return;
    }
    if (level == 1) {
        outermost(QStringLiteral("ROLLBACK"), &QSqlDatabase::rollback);
        return;
    }
    const QString savepoint = QStringLiteral("kd_%1").arg(level);
    if (m_dialect == Sqlite) {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
        run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
    } else {
        run(QStringLiteral("ROLLBACK TRANSACTION ") + savepoint);
    }
}

void Conexion::rollbackTo(int level)
{
    while (level > 0 && m_depth >= level)
        rollbackTrans();
}

Conexion *Conexion::shared() { return g_shared.data(); }

void Conexion::setShared(Conexion *connection)
{
    if (!g_shared)
        g_shared = connection;
}

void Conexion::resetShared() { g_shared = nullptr; }

} // namespace Varnel_Controles
