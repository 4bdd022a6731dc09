#include "data/ContextoDatos.h"
#include "data/DbError.h"
#include "data/Recordset.h"
#include "data/SqliteDialect.h"
#include "data/TransactionScope.h"
#include "support/DbErrorOf.h"
#include "support/TdsStandIn.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

using namespace Varnel_Controles;
using namespace Varnel_Controles::Testing;
using namespace Qt::StringLiterals;

namespace {

const QString kBusy = u"La base de datos está ocupada en otro puesto. Espere un momento y vuelva a intentarlo."_s;

// A closed copy of the seeded database (a WAL database without its -wal and -shm files),
// as FOLDER/empresa.db.
QString seededCopy(const QString &folder)
{
    TestDatabase db;
    db.scalar(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    QDir().mkpath(folder);
    QFile::copy(db.path(), folder + u"/empresa.db"_s);
    return folder + u"/empresa.db"_s;
}

// A connection to the file from outside the library, as another program would hold it.
struct OtherProgram
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
    explicit OtherProgram(const QString &path)
    {
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherProgram()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"other"_s);
    }
    bool exec(const QString &sql) { return QSqlQuery(db).exec(sql); }
};

} // namespace

class tst_Conexion : public QObject
{
    Q_OBJECT

private slots:
    void contextUsesTheFirstConnectionHandedOver()
    {
        auto *a = new TestDatabase;
        TestDatabase b;
        Conexion::resetShared();
        ContextoDatos context, own(ContextoDatos::OwnConnection); // the barcode class keeps its own
        QCOMPARE(dbErrorOf([&] { context.empresa(); }), u"No se ha asignado la empresa (cEmpresa)."_s);
        for (ContextoDatos *c : {&context, &own}) {
            c->setConexion(a->conexion());
            c->setConexion(b.conexion());
        }
        QCOMPARE(context.conexion(), a->conexion());
        QCOMPARE(own.conexion(), b.conexion());
        delete a; // the host closed its connection
        QVERIFY(dbErrorOf([&] { context.conexion(); }).contains(u"conexión"_s));
    }

    // Another workstation holding the write lock: a short wait, then the clerk's message. A
    // database file deleted or replaced while open: no write reaches any file.
    void writeRefusedWithTheClerksMessage_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("message");
        const QString vanished = u"La base de datos %1 se ha borrado o sustituido mientras estaba abierta: no se ha "
                                 "guardado el cambio. Cierre el programa y vuelva a abrirlo."_s;
        QTest::newRow("locked by another workstation") << 0 << kBusy;
        QTest::newRow("deleted") << 1 << vanished;
        QTest::newRow("replaced by another file") << 2 << vanished;
    }
    void writeRefusedWithTheClerksMessage()
    {
        QFETCH(int, cause);
        QFETCH(QString, message);
        TestDatabase db;
        std::unique_ptr<Conexion> other(Conexion::open("sqlite:" + db.path()));
        db.conexion()->setBusyTimeout(50);
        if (cause == 0)
            other->beginTrans();
        QVERIFY(cause == 0 || QFile::remove(db.path()));
        QVERIFY(cause != 2 || QFile::copy(u":/testsupport/seed.sql"_s, db.path()));
        QCOMPARE(dbErrorOf([&] { db.conexion()->execute(u"INSERT INTO Marcas (Codigo, Nombre) VALUES (99, 'N')"_s); }),
                 message.replace(u"%1"_s, db.path()));
        QVERIFY_THROWS_EXCEPTION(DbError, db.conexion()->beginTrans());
        QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM Marcas WHERE Codigo = 99"_s).toInt(), 0);
    }

    // A read left open (a search dialog's list, barcodes being browsed) does not hold back the
    // writes of its own connection, also after another workstation wrote, nor keeps the next
    // reads on the data as they were when it began.
    void aReadLeftOpenDoesNotHoldBackWrites()
    {
        TestDatabase db;
        Recordset rs;
        rs.open(u"SELECT Codigo FROM Proveedores WHERE Cod_Empresa = 1 ORDER BY Codigo"_s, db.conexion());
        std::unique_ptr<Conexion> other(Conexion::open("sqlite:" + db.path()));
        other->execute(u"UPDATE Marcas SET Nombre = 'OTRO PUESTO' WHERE Codigo = 1"_s);
        db.conexion()->execute(u"UPDATE Marcas SET Nombre = 'ESTE PUESTO' WHERE Codigo = 2"_s);
        QCOMPARE(db.rows(u"SELECT Nombre FROM Marcas WHERE Codigo IN (1, 2) ORDER BY Codigo"_s),
                 (QStringList{u"OTRO PUESTO"_s, u"ESTE PUESTO"_s}));
        Recordset now;
        now.open(u"SELECT Nombre FROM Marcas WHERE Codigo IN (1, 2) ORDER BY Codigo"_s, db.conexion());
        QCOMPARE(now.text(u"Nombre"_s), u"OTRO PUESTO"_s);
        now.moveNext();
        QCOMPARE(now.text(u"Nombre"_s), u"ESTE PUESTO"_s);
        rs.moveNext();
        QCOMPARE(rs.text(u"Codigo"_s), u"2"_s);
    }

    // Only a company database is opened; another file is refused and left as it was.
    void foreignFilesAreRefusedUntouched()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(u"vacio.db"_s), text = dir.filePath(u"texto.db"_s),
                      other = dir.filePath(u"otra.db"_s);
        QFile(empty).open(QIODevice::WriteOnly);
        QFile t(text);
        QVERIFY(t.open(QIODevice::WriteOnly) && t.write("Codigo;Nombre\n") > 0);
        t.close();
        {
            OtherProgram program(other);
            QVERIFY(program.exec(u"CREATE TABLE Notas (x)"_s));
        }
        for (const QString &path : {empty, text, other}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray before = file.readAll();
            file.close();
            QCOMPARE(dbErrorOf([&] { delete Conexion::open("sqlite:" + path); }),
                     u"El fichero %1 no es una base de datos de la empresa."_s.arg(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    void indexesBuiltUnderAnotherOrderAreRebuilt()
    {
        QTemporaryDir dir;
        const QString path = seededCopy(dir.path());
        {   // another program indexed the names in the reverse order and left user_version 0
            OtherProgram other(path);
            sqlite3 *handle = *static_cast<sqlite3 *const *>(other.db.driver()->handle().constData());
            sqlite3_create_collation(handle, "MODERN_SPANISH_CI_AS", SQLITE_UTF8, nullptr,
                                     [](void *, int n1, const void *s1, int n2, const void *s2) {
                                         return -QByteArray(static_cast<const char *>(s1), n1)
                                                     .compare(QByteArray(static_cast<const char *>(s2), n2));
                                     });
            QVERIFY(other.exec(u"REINDEX MODERN_SPANISH_CI_AS"_s) && other.exec(u"PRAGMA user_version = 0"_s));
        }
        std::unique_ptr<Conexion> conexion(Conexion::open("sqlite:" + path));
        Recordset rs; // the order comes from the name index
        rs.open(u"SELECT Nombre FROM Marcas ORDER BY Nombre"_s, conexion.get());
        QCOMPARE(rs.text(u"Nombre"_s), u"ABADÍA"_s);
        rs.close();
        QSqlQuery version(u"PRAGMA user_version"_s, conexion->database());
        QVERIFY(version.next());
        QCOMPARE(version.value(0).toInt(), SqliteDialect::kCollationVersion);
    }

    void openingUnderAnExclusiveLockFails()
    {
        QTemporaryDir dir;
        OtherProgram holder(seededCopy(dir.path()));
        QVERIFY(holder.exec(u"PRAGMA locking_mode=EXCLUSIVE"_s) && holder.exec(u"BEGIN EXCLUSIVE"_s));
        QVERIFY(holder.exec(u"CREATE TABLE Cerrojo (x)"_s));
        const int wait = Conexion::defaultBusyTimeout();
        Conexion::setDefaultBusyTimeout(50);
        const QString error = dbErrorOf([&] { delete Conexion::open("sqlite:" + holder.db.databaseName()); });
        Conexion::setDefaultBusyTimeout(wait);
        QVERIFY2(error.startsWith(kBusy.left(45)), qPrintable(error));
        holder.exec(u"ROLLBACK"_s);
    }

    void readOnlyDatabaseReadsAndRefusesWrites_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("changesInTheLog");
        QTest::newRow("WAL database in a read-only folder") << true << false;
        QTest::newRow("read-only file") << false << false;
        QTest::newRow("read-only folder, changes not yet in the file") << true << true;
    }
    void readOnlyDatabaseReadsAndRefusesWrites()
    {
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, changesInTheLog);
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"empresa"_s);
        const QString path = seededCopy(folder);
        if (changesInTheLog) { // the files as a workstation left them while writing: the log holds a brand
            const QString source = seededCopy(dir.filePath(u"origen"_s));
            std::unique_ptr<Conexion> writer(Conexion::open("sqlite:" + source));
            QVERIFY(QSqlQuery(writer->database()).exec(u"PRAGMA wal_autocheckpoint = 0"_s));
            writer->execute(u"INSERT INTO Marcas (Codigo, Nombre) VALUES (99, 'NUEVA')"_s);
            QVERIFY(QFile::remove(path) && QFile::copy(source, path) && QFile::copy(source + u"-wal"_s, path + u"-wal"_s));
        }
        const auto readOnly = QFile::ReadOwner | QFile::ReadOther, search = QFile::ExeOwner | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(dir.path(), readOnly | search | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(path, readOnlyFolder ? readOnly | QFile::WriteOwner : readOnly));
        QVERIFY(!readOnlyFolder || QFile::setPermissions(folder, readOnly | search));
        QProcess worker; // as a user that the permissions bind, also when the tests run as root
        if (::geteuid() == 0)
            worker.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        worker.start(QStringLiteral(KD_READONLY_WORKER), {path});
        QVERIFY(worker.waitForFinished(60000));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QStringList said = QString::fromUtf8(worker.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (changesInTheLog) {
            QCOMPARE(said, QStringList{u"La base de datos %1 tiene cambios guardados que solo se pueden leer desde un "
                                       "puesto con permiso de escritura en su carpeta. Ábrala primero en uno de esos "
                                       "puestos."_s.arg(path)});
            return;
        }
        QCOMPARE(said,
                 (QStringList{u"solo lectura: 1"_s, u"marcas: 6"_s,
                              u"La base de datos %1 está abierta solo para consultar (este puesto no puede escribir en "
                              "su carpeta): no se ha guardado el cambio."_s.arg(path),
                              u"marcas: 6"_s}));
    }

    // Transactions nest: an inner one is a savepoint of the outer one, undone alone or kept
    // until the outer one ends. A failure that ends the whole transaction (a trigger's
    // RAISE(ROLLBACK)) leaves nothing half done, and the outer commit says so.
    void nestedTransactions_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<bool>("innerFails");
        QTest::addColumn<QStringList>("brandsLeft");
        QTest::newRow("both commit") << true << true << false << QStringList{};
        QTest::newRow("inner rolled back") << false << true << false << QStringList{"2"};
        QTest::newRow("outer rolled back") << true << false << false << QStringList{"1", "2"};
        QTest::newRow("inner failure ends the whole transaction") << false << true << true << QStringList{"1", "2"};
    }
    void nestedTransactions()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(bool, innerFails);
        TestDatabase db;
        Conexion *c = db.conexion();
        if (innerFails)
            c->execute(u"CREATE TRIGGER fallo BEFORE DELETE ON Marcas WHEN OLD.Codigo = 2 "
                       "BEGIN SELECT RAISE(ROLLBACK, 'fallo inyectado'); END"_s);
        QString outerError;
        {
            TransactionScope outer(c);
            c->execute(u"DELETE FROM Marcas WHERE Codigo = 1"_s);
            {
                TransactionScope inner(c);
                QCOMPARE(dbErrorOf([&] { c->execute(u"DELETE FROM Marcas WHERE Codigo = 2"_s); }) != "(no error)",
                         innerFails);
                if (innerCommits)
                    inner.commit();
            }
            QVERIFY(c->inTransaction());
            if (outerCommits)
                outerError = dbErrorOf([&] { outer.commit(); });
        }
        const QString ended = u"La transacción se deshizo entera por un error anterior: no se ha guardado nada."_s;
        QCOMPARE(outerError, !outerCommits ? QString() : innerFails ? ended : u"(no error)"_s);
        QVERIFY(!c->inTransaction());
        QTEST(db.rows(u"SELECT Codigo FROM Marcas WHERE Codigo IN (1, 2) ORDER BY Codigo"_s), "brandsLeft");
    }

    // The locked read of the counters is a level of the caller's transaction: closing it keeps
    // its writes for the caller to commit or undo, and a failure undoes only its own.
    void lockedReadNestsInTheCallersTransaction()
    {
        TestDatabase db;
        Conexion *c = db.conexion();
        const QString before = db.fingerprint();
        {
            TransactionScope caller(c);
            c->execute(u"DELETE FROM Marcas WHERE Codigo = 1"_s);
            Recordset counter;
            counter.openLocked(u"SELECT * FROM Contador_CBarras WHERE Cod_Empresa=1"_s, c, u"Contador_CBarras"_s,
                               {u"Cod_Empresa"_s});
            counter.addNew({u"Cod_Empresa"_s, u"Cod_Barras"_s}, {1, u"9810001"_s});
            counter.close();
            QVERIFY_THROWS_EXCEPTION(DbError, counter.openLocked(u"SELECT * FROM Falta"_s, c, u"Falta"_s, {u"Codigo"_s}));
            QVERIFY(c->inTransaction());
            QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM Contador_CBarras"_s).toInt(), 1);
        } // the caller gives up
        QVERIFY(!c->inTransaction());
        QCOMPARE(db.fingerprint(), before);
    }

    void badUrlsFailInBoundedTimeWithClearMessages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        QTcpServer probe; // a free port, closed again so that nothing listens there
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString nobody = u"127.0.0.1:%1"_s.arg(probe.serverPort());
        probe.close();
        QTest::newRow("unknown scheme") << "postgres://x/y" << "URL de conexión no válida";
        QTest::newRow("no database") << "mssql://sa:x@localhost:1433" << "URL de conexión no válida";
        QTest::newRow("missing file") << "sqlite:/no/such/dir/empresa.db" << "No existe la base de datos";
        QTest::newRow("empty path") << "sqlite:" << "falta la ruta";
        QTest::newRow("timeout not a number") << "mssql://sa:x@h/E?timeout=abc" << "timeout=abc; el tiempo de espera";
        QTest::newRow("timeout zero") << "mssql://sa:x@h/E?timeout=0" << "timeout=0;";
        QTest::newRow("timeout holding a percent sign") << "mssql://sa:x@h/E?timeout=%2B5" << "de segundos entre 1 y 300.";
        QTest::newRow("timeout beyond 32 bits") << "mssql://sa:x@h/E?timeout=99999999999" << "timeout=99999999999;";
        QTest::newRow("unknown protocol version") << "mssql://sa:x@h/E?tds=abc" << "tds=abc;";
        QTest::newRow("nothing listens") << "mssql://sa:x@" + nobody + "/E?timeout=3"
                                         << "No se pudo conectar con el servidor " + nobody;
    }
    void badUrlsFailInBoundedTimeWithClearMessages()
    {
        QFETCH(QString, url);
        QFETCH(QString, message);
        QElapsedTimer timer;
        timer.start();
        const QString error = dbErrorOf([&] { delete Conexion::open(url); });
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
    }

    void connectionStringCarriesTheSettings()
    {
        const QUrl freetds(u"mssql://sa:p%7Dss;w@db.varnel.local:1444/Empresa?tds=7.3&timeout=7"_s);
        QCOMPARE(Conexion::odbcConnectionString(freetds),
                 u"DRIVER={FreeTDS};SERVER=db.varnel.local;PORT=1444;TDS_Version=7.3;ClientCharset=UTF-8;"
                 "DATABASE=Empresa;MARS_Connection=Yes;"_s);
        QCOMPARE(Conexion::odbcConnectOptions(freetds), u"SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=7"_s);
        const QUrl msodbc(u"mssql://u:p%7D@srv/Empresa?driver=ODBC%20Driver%2018%20for%20SQL%20Server&trust=yes"_s);
        const QString s = Conexion::odbcConnectionString(msodbc);
        QVERIFY2(s.startsWith(u"DRIVER={ODBC Driver 18 for SQL Server};SERVER=tcp:srv,1433;TrustServerCertificate=yes;"_s),
                 qPrintable(s));
        QCOMPARE(Conexion::odbcCredentials(msodbc).password, u"{p}}}"_s);
        QVERIFY(Conexion::odbcConnectOptions(msodbc).endsWith(u"LOGIN_TIMEOUT=5"_s));
    }

    // What FreeTDS puts in the login packet, read by a stand-in server.
    void loginCarriesUserAndPasswordAsTyped_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal"); // empty: the login carries both as typed
        QTest::newRow("closing brace") << "sa" << "p}ss" << "";
        QTest::newRow("semicolon") << "sa" << "a;b" << "";
        QTest::newRow("equals") << "sa" << "a=b==c" << "";
        QTest::newRow("opening brace first") << "sa" << "{ab" << "";
        QTest::newRow("all of them, user too") << "us}er;=" << "{p}a;s=s}" << "";
        QTest::newRow("read as a file DSN by Qt") << "sa" << "clave.dsn" << "";
        QTest::newRow("accents and blanks") << "usuario" << " contraseña € " << "";
        QTest::newRow("brace and semicolon together") << "sa" << "a};b" << "contiene «};»";
        QTest::newRow("nul") << "sa" << u"a%1b"_s.arg(QChar(0)) << "carácter nulo";
    }
    void loginCarriesUserAndPasswordAsTyped()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        TdsStandIn server(false);
        QUrl url(u"mssql://127.0.0.1/Empresa"_s);
        url.setPort(server.port());
        url.setUserName(user);
        url.setPassword(password);
        const QString error = dbErrorOf([&] { delete Conexion::open(url.toString(QUrl::FullyEncoded)); });
        QVERIFY2(error != u"(no error)"_s && error.contains(refusal), qPrintable(error)); // the stand-in accepts none
        const QList<QStringList> expected{{user, password, u"Empresa"_s}};
        QCOMPARE(server.logins(), refusal.isEmpty() ? expected : QList<QStringList>());
    }

    void sessionReadsDatesDayFirst()
    {
        TdsStandIn server(true);
        std::unique_ptr<Conexion> c(Conexion::open(u"mssql://sa:x@127.0.0.1:%1/Empresa"_s.arg(server.port())));
        QCOMPARE(c->sessionStatements(), QStringList{"SET DATEFORMAT dmy"});
        // Sent as a batch of its own (not through a server cursor), so the setting outlives it.
        QCOMPARE(server.batches().last(), u"SET DATEFORMAT dmy"_s);
    }
};

QTEST_GUILESS_MAIN(tst_Conexion)
#include "tst_Conexion.moc"
