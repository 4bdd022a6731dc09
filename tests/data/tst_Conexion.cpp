#include "data/ContextoDatos.h"
#include "data/DbError.h"
#include "data/Recordset.h"
#include "data/SqlText.h"
#include "data/TransactionScope.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTest>

using namespace Varnel_Controles;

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

    void lockedDatabaseIsAnErrorNotAHang()
    {
        Testing::TestDatabase db;
        Conexion *other = Conexion::open(QStringLiteral("sqlite:") + db.path());
        other->beginTrans(); // another workstation holds the write lock
        db.conexion()->setBusyTimeout(200);
        QElapsedTimer timer;
        timer.start();
        try {
            db.conexion()->execute(QStringLiteral("UPDATE Marcas SET Nombre = 'X' WHERE Codigo = 1"));
            QFAIL("the write went through a held lock");
        } catch (const DbError &e) {
            QVERIFY(e.Description().contains(QLatin1String("locked")) || e.Description().contains(QLatin1String("bloque")));
        }
        QVERIFY(timer.elapsed() < 5000);
        other->rollbackTrans();
        delete other;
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

    void twoProcessesNeverShareANumber()
    {
        Testing::TestDatabase db;
        db.conexion()->execute(QStringLiteral("INSERT INTO Contador_CBarras (Cod_Empresa, Cod_Barras) VALUES (1, '9810000')"));
        QList<QProcess *> workers;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(KD_COUNTER_WORKER), {db.path(), QStringLiteral("150")});
            workers << p;
        }
        QSet<QString> numbers;
        for (QProcess *p : workers) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            for (const QByteArray &line : p->readAllStandardOutput().split('\n'))
                if (!line.isEmpty()) {
                    QVERIFY2(!numbers.contains(QString::fromLatin1(line)), line.constData());
                    numbers.insert(QString::fromLatin1(line));
                }
        }
        QCOMPARE(numbers.size(), 300);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Cod_Barras FROM Contador_CBarras WHERE Cod_Empresa=1")).toString(), QStringLiteral("9810300"));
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
                                "DATABASE={Empresa};UID={sa};PWD={p}}ss;w};MARS_Connection=Yes;"));
        QCOMPARE(Conexion::odbcConnectOptions(freetds),
                 QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=7"));
        const QUrl msodbc(QStringLiteral("mssql://u:p@srv/Empresa?driver=ODBC%20Driver%2018%20for%20SQL%20Server&trust=yes"));
        const QString s = Conexion::odbcConnectionString(msodbc);
        QVERIFY2(s.startsWith(QLatin1String("DRIVER={ODBC Driver 18 for SQL Server};SERVER=tcp:srv,1433;TrustServerCertificate=yes;")), qPrintable(s));
        QVERIFY(Conexion::odbcConnectOptions(msodbc).endsWith(QLatin1String("LOGIN_TIMEOUT=5")));
    }
};

QTEST_GUILESS_MAIN(tst_Conexion)
#include "tst_Conexion.moc"
