#include "data/Conexion.h"

#include "data/DbError.h"
#include "data/SqlText.h"
#include "data/SqliteDialect.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrlQuery>
#include <atomic>
#include <sqlite3.h>

namespace Varnel_Controles {

namespace {

QPointer<Conexion> g_shared;
std::atomic<int> g_counter{0};

QString braced(const QString &value)
{
    QString v = value;
    v.replace(u'}', QLatin1String("}}"));
    return u'{' + v + u'}';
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
    const QString name = QStringLiteral("kd_%1").arg(++g_counter);
    auto *conn = new Conexion(SqlServer, name, parent);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    db.setDatabaseName(odbcConnectionString(url));
    db.setConnectOptions(odbcConnectOptions(url));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        delete conn;
        throw DbError(DbError::ProviderError,
                      QStringLiteral("No se pudo conectar con el servidor %1:%2: %3")
                          .arg(url.host()).arg(url.port(1433)).arg(error.text()));
    }
    return conn;
}

QString Conexion::odbcConnectionString(const QUrl &url)
{
    const QUrlQuery query(url);
    const QString driver = query.hasQueryItem(QStringLiteral("driver")) ? query.queryItemValue(QStringLiteral("driver"))
                                                                        : QStringLiteral("FreeTDS");
    const QString database = url.path().mid(1);
    QStringList parts;
    parts << QStringLiteral("DRIVER=%1").arg(braced(driver));
    if (driver.contains(QLatin1String("ODBC Driver"), Qt::CaseInsensitive)) {
        // Microsoft's driver: one SERVER value, encryption on unless the site says otherwise.
        parts << QStringLiteral("SERVER=tcp:%1,%2").arg(url.host()).arg(url.port(1433));
        if (query.hasQueryItem(QStringLiteral("encrypt")))
            parts << QStringLiteral("Encrypt=%1").arg(query.queryItemValue(QStringLiteral("encrypt")));
        if (query.hasQueryItem(QStringLiteral("trust")))
            parts << QStringLiteral("TrustServerCertificate=%1").arg(query.queryItemValue(QStringLiteral("trust")));
    } else {
        parts << QStringLiteral("SERVER=%1").arg(url.host()) << QStringLiteral("PORT=%1").arg(url.port(1433));
        parts << QStringLiteral("TDS_Version=%1").arg(query.hasQueryItem(QStringLiteral("tds"))
                                                          ? query.queryItemValue(QStringLiteral("tds"))
                                                          : QStringLiteral("7.4"));
        parts << QStringLiteral("ClientCharset=UTF-8");
    }
    parts << QStringLiteral("DATABASE=%1").arg(braced(database));
    parts << QStringLiteral("UID=%1").arg(braced(url.userName(QUrl::FullyDecoded)));
    parts << QStringLiteral("PWD=%1").arg(braced(url.password(QUrl::FullyDecoded)));
    parts << QStringLiteral("MARS_Connection=Yes");
    return parts.join(u';') + u';';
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
    if (m_dialect == Sqlite)
        return SqliteDialect::adapt(tsql);
    SqlText::comprobarInstruccion(tsql);
    return tsql;
}

int Conexion::execute(const QString &tsql)
{
    const QString statement = adapt(tsql);
    requireLiveTransaction();
    emit Statement(tsql);
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DbError(DbError::ProviderError, QStringLiteral("La conexión con la base de datos está cerrada."));
    QSqlQuery q(db);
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
