#include "data/ContextoDatos.h"
#include "data/DbError.h"
#include "data/Recordset.h"
#include "data/SqlText.h"
#include "data/SqliteDialect.h"
#include "data/TransactionScope.h"
#include "support/ScriptedUi.h"
#include "support/TdsStandIn.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>
#include <memory>
#include <sqlite3.h>

using namespace Varnel_Controles;

namespace {

// A closed copy of the seeded database (a WAL database without its -wal and -shm files),
// as FOLDER/empresa.db.
QString seededCopy(const QString &folder)
{
    Testing::TestDatabase db;
    db.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString path = folder + QStringLiteral("/empresa.db");
    QDir().mkpath(folder);
    QFile::copy(db.path(), path);
    return path;
}

} // namespace

class tst_Conexion : public QObject
{
    Q_OBJECT

private slots:
    void firstConnectionHandedOverWins()
    {
        Testing::TestDatabase a, b;
        Conexion::resetShared();
        ContextoDatos first, second;
        first.setConexion(a.conexion());
        second.setConexion(b.conexion());
        QCOMPARE(first.conexion(), a.conexion());
        QCOMPARE(second.conexion(), a.conexion());

        ContextoDatos own(ContextoDatos::OwnConnection); // the barcode class keeps its own
        own.setConexion(a.conexion());
        own.setConexion(b.conexion());
        QCOMPARE(own.conexion(), b.conexion());
    }

    void queryBeforeTheCompanyShowsTheMessageAndFails()
    {
        Testing::TestDatabase db;
        Testing::ScriptedUi ui;
        ContextoDatos context;
        const bool result = trapErrors(QStringLiteral("kdProveedores::Cargar"), [&] {
            Recordset rs;
            rs.open(QStringLiteral("SELECT Nombre FROM Proveedores WHERE Cod_Empresa =") + SqlText::empresa(context.empresa())
                        + QStringLiteral(" AND Codigo =") + SqlText::codigo(QStringLiteral("1")),
                    context.conexion());
            return !rs.eof();
        });
        QCOMPARE(result, false);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].style, 16);
        QCOMPARE(ui.messages[0].title, QStringLiteral("kdProveedores::Cargar"));
        QCOMPARE(ui.messages[0].prompt, QStringLiteral("No se ha asignado la empresa (cEmpresa)."));
        QVERIFY(db.statements.isEmpty());
    }

    void droppedConnectionIsReported()
    {
        Testing::ScriptedUi ui;
        auto *db = new Testing::TestDatabase;
        ContextoDatos context;
        context.setCEmpresa(db->empresa());
        delete db; // the host closed its connection
        QVERIFY(!trapErrors(QStringLiteral("kdClientes::Cargar"), [&] {
            Recordset rs;
            rs.open(QStringLiteral("SELECT 1"), context.conexion());
            return true;
        }));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages[0].prompt.contains(QStringLiteral("conexión")), qPrintable(ui.messages[0].prompt));
    }

    void lockedDatabaseIsTheClerksMessage()
    {
        Testing::TestDatabase db;
        Testing::ScriptedUi ui;
        Conexion *other = Conexion::open(QStringLiteral("sqlite:") + db.path());
        other->beginTrans(); // another workstation holds the write lock
        db.conexion()->setBusyTimeout(50);
        QVERIFY(!trapErrors(QStringLiteral("frmMarcas::Guardar"), [&] {
            db.conexion()->execute(QStringLiteral("UPDATE Marcas SET Nombre = 'X' WHERE Codigo = 1"));
            return true;
        }));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].prompt, QStringLiteral("La base de datos está ocupada en otro puesto. Espere un momento "
                                                       "y vuelva a intentarlo."));
        other->rollbackTrans();
        delete other;
    }

    void indexesBuiltUnderAnotherOrderAreRebuilt()
    {
        QTemporaryDir dir;
        const QString path = seededCopy(dir.path());
        {   // another program indexed the names in the reverse order and left user_version 0
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            sqlite3 *handle = *static_cast<sqlite3 *const *>(raw.driver()->handle().constData());
            sqlite3_create_collation(handle, "MODERN_SPANISH_CI_AS", SQLITE_UTF8, nullptr,
                                     [](void *, int n1, const void *s1, int n2, const void *s2) {
                                         return -QByteArray::fromRawData(static_cast<const char *>(s1), n1)
                                                     .compare(QByteArray::fromRawData(static_cast<const char *>(s2), n2));
                                     });
            QSqlQuery q(raw);
            QVERIFY(q.exec(QStringLiteral("REINDEX MODERN_SPANISH_CI_AS")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 0")));
            q = QSqlQuery();
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        std::unique_ptr<Conexion> conexion(Conexion::open(QStringLiteral("sqlite:") + path));
        Recordset rs; // the order comes from the name index
        rs.open(QStringLiteral("SELECT Nombre FROM Marcas ORDER BY Nombre"), conexion.get());
        QCOMPARE(rs.text(QStringLiteral("Nombre")), QStringLiteral("ABADÍA"));
        rs.close();
        QSqlQuery version(QStringLiteral("PRAGMA user_version"), conexion->database());
        QVERIFY(version.next());
        QCOMPARE(version.value(0).toInt(), SqliteDialect::kCollationVersion);
    }

    void openingUnderAnExclusiveLockFails()
    {
        QTemporaryDir dir;
        const QString path = seededCopy(dir.path());
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery q(holder);
        QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Cerrojo (x)")));
        const int wait = Conexion::defaultBusyTimeout();
        Conexion::setDefaultBusyTimeout(50);
        try {
            delete Conexion::open(QStringLiteral("sqlite:") + path);
            QFAIL("a connection that cannot read was reported open");
        } catch (const DbError &e) {
            QVERIFY2(e.Description().startsWith(QStringLiteral("La base de datos está ocupada en otro puesto.")),
                     qPrintable(e.Description()));
        }
        Conexion::setDefaultBusyTimeout(wait);
        q.exec(QStringLiteral("ROLLBACK"));
        q = QSqlQuery();
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

    void vanishedDatabaseTakesNoWrites_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced by another file") << true;
    }
    void vanishedDatabaseTakesNoWrites()
    {
        QFETCH(bool, replaced);
        Testing::TestDatabase db;
        Testing::ScriptedUi ui;
        QVERIFY(QFile::remove(db.path()));
        if (replaced)
            QVERIFY(QFile::copy(QStringLiteral(":/testsupport/seed.sql"), db.path()));
        QVERIFY(!trapErrors(QStringLiteral("frmMarcas::Guardar"), [&] {
            db.conexion()->execute(QStringLiteral("INSERT INTO Marcas (Codigo, Nombre) VALUES (99, 'NUEVA')"));
            return true;
        }));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].prompt, QStringLiteral("La base de datos %1 se ha borrado o sustituido mientras estaba "
                                                       "abierta: no se ha guardado el cambio. Cierre el programa y "
                                                       "vuelva a abrirlo.").arg(db.path()));
        QVERIFY_THROWS_EXCEPTION(DbError, db.conexion()->beginTrans());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Marcas WHERE Codigo = 99")).toInt(), 0);
    }

    void readOnlyDatabaseReadsAndRefusesWrites_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("WAL database in a read-only folder") << true;
        QTest::newRow("read-only file") << false;
    }
    void readOnlyDatabaseReadsAndRefusesWrites()
    {
        QFETCH(bool, readOnlyFolder);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("empresa"));
        const QString path = seededCopy(folder);
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const auto readOnly = QFile::ReadOwner | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(path, readOnlyFolder ? readOnly | QFile::WriteOwner : readOnly));
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, readOnly | QFile::ExeOwner | QFile::ExeOther));

        QProcess worker; // as a user that the permissions bind, also when the tests run as root
        if (::geteuid() == 0)
            worker.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        worker.start(QStringLiteral(KD_READONLY_WORKER), {path});
        QVERIFY(worker.waitForFinished(60000));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QString::fromUtf8(worker.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("solo lectura: 1"), QStringLiteral("marcas: 6"),
                              QStringLiteral("La base de datos %1 está abierta solo para consultar (este puesto no puede "
                                             "escribir en su carpeta): no se ha guardado el cambio.").arg(path),
                              QStringLiteral("marcas: 6")}));
    }

    void hostileTextStaysALiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("O'BRIEN") << "O'BRIEN";
        QTest::newRow("injection") << "'; DELETE FROM Articulos; --";
        QTest::newRow("quote first") << "'ABC";
        QTest::newRow("quote last") << "ABC'";
        QTest::newRow("only quotes") << "'''";
        QTest::newRow("comment markers") << "/* x */ -- y";
        QTest::newRow("unicode") << "ÑANDÚ 日本 🙂 \" ; %";
    }
    void hostileTextStaysALiteral()
    {
        QFETCH(QString, text);
        Testing::TestDatabase db;
        const QString before = db.fingerprint();
        // A search and an exact comparison with the text: valid statements, nothing found.
        Recordset rs;
        rs.open(QStringLiteral("SELECT Codigo FROM Proveedores WHERE Cod_Empresa =1 AND (Nombre like '") + SqlText::patron(text)
                    + QStringLiteral("' Or Nombre_Comercial like '") + SqlText::patron(text) + QStringLiteral("')"),
                db.conexion());
        const bool foundByPattern = !rs.eof();
        rs.open(QStringLiteral("SELECT Cod_Articulo FROM Articulos_CBarras WHERE Cod_Empresa =1 AND Cod_Barras ='")
                    + SqlText::texto(text) + QStringLiteral("'"),
                db.conexion());
        QVERIFY(rs.eof());
        rs.close();
        QCOMPARE(db.fingerprint(), before);
        QCOMPARE(foundByPattern, text == QLatin1String("O'BRIEN"));

        // Written and read back, the text is exactly what was typed.
        db.conexion()->execute(QStringLiteral("INSERT INTO Marcas (Codigo, Nombre) VALUES (99, '") + SqlText::texto(text) + QStringLiteral("')"));
        rs.open(QStringLiteral("SELECT Codigo, Nombre FROM Marcas WHERE Nombre ='") + SqlText::texto(text) + QStringLiteral("'"), db.conexion());
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(QStringLiteral("Nombre")), text);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos")).toInt(), 8);
    }

    void transactionsCommitAndRollBack()
    {
        Testing::TestDatabase db;
        Conexion *c = db.conexion();
        c->beginTrans();
        c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 1"));
        c->rollbackTrans();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Marcas WHERE Codigo = 1")).toInt(), 1);
        c->beginTrans();
        QCOMPARE(c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 1")), 1);
        c->commitTrans();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Marcas WHERE Codigo = 1")).toInt(), 0);
    }

    // Transactions nest: an inner one is a savepoint of the outer one, undone alone or kept
    // until the outer one ends.
    void nestedTransactions_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QStringList>("brandsLeft");
        QTest::newRow("both commit") << true << true << QStringList{};
        QTest::newRow("inner rolled back") << false << true << QStringList{"2"};
        QTest::newRow("outer rolled back") << true << false << QStringList{"1", "2"};
        QTest::newRow("both rolled back") << false << false << QStringList{"1", "2"};
    }
    void nestedTransactions()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(QStringList, brandsLeft);
        Testing::TestDatabase db;
        Conexion *c = db.conexion();
        {
            TransactionScope outer(c);
            c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 1"));
            {
                TransactionScope inner(c);
                c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 2"));
                if (innerCommits)
                    inner.commit();
            }
            QVERIFY(c->inTransaction());
            if (outerCommits)
                outer.commit();
        }
        QVERIFY(!c->inTransaction());
        QCOMPARE(db.rows(QStringLiteral("SELECT Codigo FROM Marcas WHERE Codigo IN (1, 2) ORDER BY Codigo")), brandsLeft);
    }

    // The locked read of the counters is a level of the caller's transaction: closing it keeps
    // its writes for the caller to commit or undo, and a failure undoes only its own.
    void lockedReadNestsInTheCallersTransaction()
    {
        Testing::TestDatabase db;
        Conexion *c = db.conexion();
        const QString before = db.fingerprint();
        {
            TransactionScope caller(c);
            c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 1"));
            Recordset counter;
            counter.openLocked(QStringLiteral("SELECT * FROM Contador_CBarras WHERE Cod_Empresa=1"), c,
                               QStringLiteral("Contador_CBarras"), {QStringLiteral("Cod_Empresa")});
            counter.addNew({QStringLiteral("Cod_Empresa"), QStringLiteral("Cod_Barras")}, {1, QStringLiteral("9810001")});
            counter.close();
            QVERIFY_THROWS_EXCEPTION(DbError, counter.openLocked(QStringLiteral("SELECT * FROM Falta"), c, QStringLiteral("Falta"),
                                                                 {QStringLiteral("Codigo")}));
            QVERIFY(c->inTransaction());
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Contador_CBarras")).toInt(), 1);
        } // the caller gives up
        QVERIFY(!c->inTransaction());
        QCOMPARE(db.fingerprint(), before);
    }

    // A failure that ends the whole transaction (a trigger's RAISE(ROLLBACK)) leaves nothing
    // half done, and the outer commit says so instead of reporting success.
    void failureThatEndsTheWholeTransaction()
    {
        Testing::TestDatabase db;
        Conexion *c = db.conexion();
        const QString before = db.fingerprint();
        c->execute(QStringLiteral("CREATE TRIGGER fallo BEFORE DELETE ON Marcas WHEN OLD.Codigo = 2 "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'fallo inyectado'); END"));
        TransactionScope outer(c);
        c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 1"));
        {
            TransactionScope inner(c);
            QVERIFY_THROWS_EXCEPTION(DbError, c->execute(QStringLiteral("DELETE FROM Marcas WHERE Codigo = 2")));
        }
        try {
            outer.commit();
            QFAIL("committed");
        } catch (const DbError &e) {
            QCOMPARE(e.Description(), QStringLiteral("La transacción se deshizo entera por un error anterior: no se ha guardado nada."));
        }
        QVERIFY(!c->inTransaction());
        QCOMPARE(db.fingerprint(), before);
    }

    void badUrlsGiveClearMessages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown scheme") << "postgres://x/y" << "URL de conexión no válida";
        QTest::newRow("no database") << "mssql://sa:x@localhost:1433" << "URL de conexión no válida";
        QTest::newRow("missing file") << "sqlite:/no/such/dir/empresa.db" << "No existe la base de datos";
        QTest::newRow("empty path") << "sqlite:" << "falta la ruta";
        QTest::newRow("timeout not a number") << "mssql://sa:x@h/E?timeout=abc" << "timeout=abc; el tiempo de espera";
        QTest::newRow("timeout empty") << "mssql://sa:x@h/E?timeout=" << "timeout=;";
        QTest::newRow("timeout zero") << "mssql://sa:x@h/E?timeout=0" << "timeout=0;";
        QTest::newRow("timeout negative") << "mssql://sa:x@h/E?timeout=-5" << "timeout=-5;";
        QTest::newRow("timeout with decimals") << "mssql://sa:x@h/E?timeout=1.5" << "timeout=1.5;";
        QTest::newRow("timeout beyond 32 bits") << "mssql://sa:x@h/E?timeout=99999999999" << "timeout=99999999999;";
        QTest::newRow("unknown protocol version") << "mssql://sa:x@h/E?tds=abc" << "tds=abc;";
    }
    void badUrlsGiveClearMessages()
    {
        QFETCH(QString, url);
        QFETCH(QString, message);
        try {
            delete Conexion::open(url);
            QFAIL("opened");
        } catch (const DbError &e) {
            QVERIFY2(e.Description().contains(message), qPrintable(e.Description()));
        }
    }

    void serverWhereNothingListensFailsInBoundedTime()
    {
        QTcpServer probe; // find a free port, then close it so nothing listens there
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        QElapsedTimer timer;
        timer.start();
        try {
            delete Conexion::open(QStringLiteral("mssql://sa:secreto@127.0.0.1:%1/Empresa?timeout=3").arg(port));
            QFAIL("connected to nothing");
        } catch (const DbError &e) {
            QVERIFY2(e.Description().startsWith(QStringLiteral("No se pudo conectar con el servidor 127.0.0.1:%1").arg(port)),
                     qPrintable(e.Description()));
        }
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
    }

    void connectionStringCarriesTheSettings()
    {
        const QUrl freetds(QStringLiteral("mssql://sa:p%7Dss;w@db.varnel.local:1444/Empresa?tds=7.3&timeout=7"));
        QCOMPARE(Conexion::odbcConnectionString(freetds),
                 QStringLiteral("DRIVER={FreeTDS};SERVER=db.varnel.local;PORT=1444;TDS_Version=7.3;ClientCharset=UTF-8;"
                                "DATABASE=Empresa;MARS_Connection=Yes;"));
        QCOMPARE(Conexion::odbcConnectOptions(freetds),
                 QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=7"));
        const QUrl msodbc(QStringLiteral("mssql://u:p%7D@srv/Empresa?driver=ODBC%20Driver%2018%20for%20SQL%20Server&trust=yes"));
        const QString s = Conexion::odbcConnectionString(msodbc);
        QVERIFY2(s.startsWith(QLatin1String("DRIVER={ODBC Driver 18 for SQL Server};SERVER=tcp:srv,1433;TrustServerCertificate=yes;")), qPrintable(s));
        QCOMPARE(Conexion::odbcCredentials(msodbc).password, QStringLiteral("{p}}}"));
        QVERIFY(Conexion::odbcConnectOptions(msodbc).endsWith(QLatin1String("LOGIN_TIMEOUT=5")));
    }

    // What FreeTDS puts in the login packet, read by a stand-in server.
    void loginCarriesUserAndPasswordAsTyped_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal"); // empty: the login carries both as typed
        QTest::newRow("closing brace") << "sa" << "p}ss" << "";
        QTest::newRow("doubled brace") << "sa" << "a}}b" << "";
        QTest::newRow("brace last") << "sa" << "clave}" << "";
        QTest::newRow("semicolon") << "sa" << "a;b" << "";
        QTest::newRow("semicolon and brace") << "sa" << "a;b}" << "";
        QTest::newRow("equals") << "sa" << "a=b==c" << "";
        QTest::newRow("opening brace first") << "sa" << "{ab" << "";
        QTest::newRow("all of them, user too") << "us}er;=" << "{p}a;s=s}" << "";
        QTest::newRow("read as a file DSN by Qt") << "sa" << "clave.dsn" << "";
        QTest::newRow("accents and blanks") << "usuario" << " contraseña € " << "";
        QTest::newRow("brace and semicolon together") << "sa" << "a};b" << "contiene «};»";
        QTest::newRow("nul") << "sa" << QStringLiteral("a%1b").arg(QChar(0)) << "carácter nulo";
    }
    void loginCarriesUserAndPasswordAsTyped()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        Testing::TdsStandIn server(false);
        QUrl url;
        url.setScheme(QStringLiteral("mssql"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(server.port());
        url.setPath(QStringLiteral("/Empresa"));
        url.setUserName(user);
        url.setPassword(password);
        try {
            delete Conexion::open(url.toString(QUrl::FullyEncoded));
            QFAIL("the stand-in accepts no login");
        } catch (const DbError &e) {
            QVERIFY2(refusal.isEmpty() || e.Description().contains(refusal), qPrintable(e.Description()));
        }
        const auto logins = server.logins();
        if (!refusal.isEmpty()) {
            QVERIFY(logins.isEmpty());
            return;
        }
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins[0].user, user);
        QCOMPARE(logins[0].password, password);
        QCOMPARE(logins[0].database, QStringLiteral("Empresa"));
    }

    void sessionReadsDatesDayFirst()
    {
        Testing::TdsStandIn server(true);
        std::unique_ptr<Conexion> c(Conexion::open(QStringLiteral("mssql://sa:x@127.0.0.1:%1/Empresa").arg(server.port())));
        QCOMPARE(c->sessionStatements(), QStringList{"SET DATEFORMAT dmy"});
        // Sent as a batch of its own (not through a server cursor), so the setting outlives it.
        QCOMPARE(server.batches().last(), QStringLiteral("SET DATEFORMAT dmy"));
    }
};

QTEST_GUILESS_MAIN(tst_Conexion)
#include "tst_Conexion.moc"
