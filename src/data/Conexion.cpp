#include "data/Conexion.h"

#include "data/DbError.h"
#include "data/SqliteDialect.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrlQuery>
#include <atomic>

namespace Varnel_Controles {

namespace {

QPointer<Conexion> g_shared;
std::atomic<int> g_counter{0};

// A value in a connection string for Microsoft's driver: in braces, "}" doubled.
QString braced(const QString &value)
{
    QString v = value;
    v.replace(u'}', QLatin1String("}}"));
    return u'{' + v + u'}';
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
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Conexion::database() const
{
    return QSqlDatabase::database(m_name, false);
}

Conexion *Conexion::createSqlite(const QString &path, QObject *parent)
{
    requireDriver(QStringLiteral("QSQLITE"), QStringLiteral("libqt6sql6-sqlite"));
    const QString name = QStringLiteral("kd_%1").arg(++g_counter);
    auto *conn = new Conexion(Sqlite, name, parent);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        delete conn;
        throw DbError(DbError::ProviderError,
                      QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(path, text));
    }
    conn->prepareSqlite();
    return conn;
}

void Conexion::prepareSqlite()
{
    QSqlDatabase db = database();
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(DbError::ProviderError, QStringLiteral("El controlador SQLite no ofrece su conexión interna."));
    SqliteDialect::registerFunctions(*static_cast<sqlite3 *const *>(handle.constData()));
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

Conexion *Conexion::open(const QString &urlText, QObject *parent)
{
    if (urlText.startsWith(QLatin1String("sqlite:"))) {
        const QString path = urlText.mid(7);
        if (path.isEmpty())
            throw DbError(DbError::ProviderError, QStringLiteral("URL de conexión no válida: falta la ruta en «%1».").arg(urlText));
        if (path != QLatin1String(":memory:") && !QFileInfo::exists(path))
            throw DbError(DbError::ProviderError, QStringLiteral("No existe la base de datos %1.").arg(path));
        return createSqlite(path, parent);
    }
    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("mssql") || url.host().isEmpty()
        || url.path().size() < 2)
        throw DbError(DbError::ProviderError,
                      QStringLiteral("URL de conexión no válida: «%1». Use sqlite:RUTA o "
                                     "mssql://usuario:clave@servidor:puerto/base").arg(urlText));
    requireDriver(QStringLiteral("QODBC"), QStringLiteral("libqt6sql6-odbc"));
    const QString connectionString = odbcConnectionString(url);
    const OdbcCredentials credentials = odbcCredentials(url);
    const QString name = QStringLiteral("kd_%1").arg(++g_counter);
    auto *conn = new Conexion(SqlServer, name, parent);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    // User and password apart: Qt tests only the database name for ".dsn".
    db.setDatabaseName(connectionString);
    db.setUserName(credentials.user);
    db.setPassword(credentials.password);
    db.setConnectOptions(odbcConnectOptions(url));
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
        parts << QStringLiteral("TDS_Version=%1").arg(query.hasQueryItem(QStringLiteral("tds"))
                                                          ? query.queryItemValue(QStringLiteral("tds"))
                                                          : QStringLiteral("7.4"));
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
    const int timeout = query.hasQueryItem(QStringLiteral("timeout"))
        ? qMax(1, query.queryItemValue(QStringLiteral("timeout")).toInt()) : 5;
    return QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout);
}

void Conexion::setBusyTimeout(int milliseconds)
{
    if (m_dialect != Sqlite)
        return;
    QSqlQuery q(database());
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

QString Conexion::adapt(const QString &tsql) const
{
    return m_dialect == Sqlite ? SqliteDialect::adapt(tsql) : tsql;
}

int Conexion::execute(const QString &tsql)
{
    emit Statement(tsql);
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DbError(DbError::ProviderError, QStringLiteral("La conexión con la base de datos está cerrada."));
    QSqlQuery q(db);
    if (!q.exec(adapt(tsql)))
        throw DbError::fromSql(q.lastError());
    return q.numRowsAffected();
}

void Conexion::beginTrans()
{
    QSqlDatabase db = database();
    if (m_dialect == Sqlite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw DbError::fromSql(q.lastError());
    } else if (!db.transaction()) {
        throw DbError::fromSql(db.lastError());
    }
    m_inTransaction = true;
}

void Conexion::commitTrans()
{
    QSqlDatabase db = database();
    bool ok;
    if (m_dialect == Sqlite) {
        QSqlQuery q(db);
        ok = q.exec(QStringLiteral("COMMIT"));
        if (!ok)
            throw DbError::fromSql(q.lastError());
    } else {
        ok = db.commit();
        if (!ok)
            throw DbError::fromSql(db.lastError());
    }
    m_inTransaction = false;
}

void Conexion::rollbackTrans()
{
    QSqlDatabase db = database();
    m_inTransaction = false;
    if (m_dialect == Sqlite) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("ROLLBACK")))
            throw DbError::fromSql(q.lastError());
    } else if (!db.rollback()) {
        throw DbError::fromSql(db.lastError());
    }
}

Conexion *Conexion::shared() { return g_shared.data(); }

void Conexion::setShared(Conexion *connection)
{
    if (!g_shared)
        g_shared = connection;
}

void Conexion::resetShared() { g_shared = nullptr; }

} // namespace Varnel_Controles
