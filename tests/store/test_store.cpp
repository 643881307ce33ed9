#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/GreekFormat.h"
#include "common/Pause.h"
#include "store/Database.h"
#include "store/Settings.h"

namespace {

Draw MakeDraw(int klir, int day) {
    Draw d;
    d.KLIR = static_cast<std::int16_t>(klir);
    d.hmer = QDate(2024, 1, day);
    d.no = {41, 3, 17, 29, 8};
    d.joker = 5;
    d.stiles = 1'500'000;
    d.e5_1 = klir % 2;
    d.k5_1 = 123456.7f;
    return d;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariantMap DrawValues(const Draw& d) {
    return {{"KLIR", d.KLIR},     {"hmer", d.hmer}, {"no1", d.no[0]}, {"no2", d.no[1]},
            {"no3", d.no[2]},     {"no4", d.no[3]}, {"no5", d.no[4]}, {"joker", d.joker},
            {"stiles", d.stiles}, {"e5_1", d.e5_1}, {"k5_1", d.k5_1}};
}

}  // namespace

class StoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetPauseScale(0.0); }

    void freshFileHasSchemaAndOneSettingsRow() {
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        QVERIFY(QFile::exists(dir.filePath("jdata.mdb")));
        Snapshot draws = db.OpenSnapshot(Database::kSelectDraws);
        QCOMPARE(draws.Columns(), QStringList({"KLIR", "hmer", "no1", "no2", "no3", "no4", "no5",
                                               "joker", "stiles", "e5_1", "k5_1"}));
        QCOMPARE(draws.RecordCount(), 0);
        QVERIFY(draws.IsBOF() && draws.IsEOF());
        Snapshot settings = db.OpenSnapshot(Database::kSelectSettings);
        QCOMPARE(settings.Columns(), QStringList({"lastdate", "Num1"}));
        QCOMPARE(settings.RecordCount(), 1);
        QVERIFY(!settings.DateField("lastdate").isValid());
        QCOMPARE(settings.Field("Num1").toDouble(), 1.0);
    }

    void readersSeeRowsInDrawOrderAtOnce() {
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        Snapshot append = db.OpenSnapshot(Database::kSelectDraws);
        for (int klir : {1203, 98, 1150})
            QCOMPARE(append.AddNew(DrawValues(MakeDraw(klir, klir % 28 + 1))), QString());

        // Seen by the next snapshot on the same connection, ordered by draw number.
        Snapshot s = db.OpenSnapshot(Database::kSelectDrawsByKlir);
        QCOMPARE(s.RecordCount(), 3);
        QList<int> order;
        for (s.MoveFirst(); !s.IsEOF(); s.MoveNext()) order << s.Field("KLIR").toInt();
        QCOMPARE(order, QList<int>({98, 1150, 1203}));
        s.MoveLast();
        s.MovePrevious();
        s.MovePrevious();
        QVERIFY(!s.IsBOF());
        s.MovePrevious();
        QVERIFY(s.IsBOF());

        const std::vector<Draw> draws = db.ReadDraws();
        QCOMPARE(draws.size(), size_t(3));
        QCOMPARE(draws.front(), MakeDraw(98, 98 % 28 + 1));  // every field back as written
        QCOMPARE(s.Field("hmer"), QVariant());               // off the ends nothing is read
    }

    void deleteDrawsLeavesSettings() {
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        QCOMPARE(db.ReplaceDraws({MakeDraw(1, 1), MakeDraw(2, 2)}), QString());
        QCOMPARE(SavePrice(db, 0.5f), QString());
        QCOMPARE(db.Execute(Database::kDeleteDraws), QString());
        QCOMPARE(db.OpenSnapshot(Database::kSelectDraws).RecordCount(), 0);
        QCOMPARE(ReadSettings(db).Num1, 0.5f);
    }

    void compactionKeepsEverything_data() {
        QTest::addColumn<QByteArray>("stale");
        QTest::addRow("no stale copy") << QByteArray();
        QTest::addRow("stale copy from a crash") << QByteArray("half a database");
    }
    void compactionKeepsEverything() {
        QFETCH(QByteArray, stale);
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        const std::vector<DrawPrize> prizes = {{7, "5+1", 0, 0, true},
                                               {7, "5", 2, 66359.31, false}};
        QCOMPARE(db.ReplaceDraws({MakeDraw(7, 7), MakeDraw(5, 5)}, prizes), QString());
        QCOMPARE(SaveLastDate(db, QDate(2026, 3, 4)), QString());
        if (!stale.isEmpty()) {
            QFile f(dir.filePath("jdataVV.mdb"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stale);
        }
        int pauses = 0;
        QCOMPARE(db.Compact([&](double s) { pauses += s == 0.5; }), QString());
        QCOMPARE(pauses, 2);
        QVERIFY(db.IsOpen());
        QVERIFY(!QFile::exists(dir.filePath("jdataVV.mdb")));
        QCOMPARE(db.ReadDraws().size(), size_t(2));
        QCOMPARE(db.ReadPrizes(), prizes);
        QCOMPARE(ReadSettings(db).lastdate, QDate(2026, 3, 4));
    }

    void fileWithoutTiersIsReadAndGetsThem() {
        // A file from before the tiers were kept opens, reads no tiers, and gains the table
        // with the next replacement of the draws.
        QTemporaryDir dir;
        {
            Database old;
            QCOMPARE(old.Open(dir.path()), QString());
            QCOMPARE(old.Execute("DROP TABLE kerdi"), QString());
        }
        Database reader;
        QCOMPARE(reader.OpenReadOnly(dir.path()), QString());
        QString error;
        QVERIFY(reader.ReadPrizes(&error).empty());
        QCOMPARE(error, QString());
        reader.Close();
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        QVERIFY(!db.HasTable(Database::kPrizeTable));
        QCOMPARE(db.ReplaceDraws({MakeDraw(1, 1)}, {{1, "3", 10, 2.0, false}}), QString());
        QCOMPARE(db.ReadPrizes(), (std::vector<DrawPrize>{{1, "3", 10, 2.0, false}}));
    }

    void failedCompactionKeepsTheOriginal() {
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        QCOMPARE(db.ReplaceDraws({MakeDraw(1, 1)}), QString());
        // A folder in the way of the temporary copy cannot be removed or written.
        QVERIFY(QDir(dir.path()).mkpath("jdataVV.mdb/inside"));
        QVERIFY(!db.Compact({}).isEmpty());
        QVERIFY(db.IsOpen());
        QCOMPARE(db.ReadDraws().size(), size_t(1));
    }

    void replaceIsAllOrNothing() {
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        QCOMPARE(db.ReplaceDraws({MakeDraw(1, 1), MakeDraw(2, 2)}), QString());
        // Another connection holds the write lock: the replacement must fail and change nothing.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath("jdata.mdb")).constData(), &other),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(!db.ReplaceDraws({MakeDraw(3, 3)}, {{3, "3", 1, 2.0, false}}).isEmpty());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(db.ReadDraws().size(), size_t(2));
        QVERIFY(db.ReadPrizes().empty());
    }

    void unusableFileIsRefusedAndLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addRow("text file") << "text";
        QTest::addRow("empty file") << "empty";
        QTest::addRow("damaged database") << "damaged";
        QTest::addRow("table missing") << "missing-table";
        QTest::addRow("locked by another program") << "locked";
    }
    void unusableFileIsRefusedAndLeftAlone() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("jdata.mdb");
        sqlite3* other = nullptr;
        if (kind == "text" || kind == "empty") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "text") f.write("these are my notes, not a database\n");
        } else {
            {
                Database fresh;
                QCOMPARE(fresh.Open(dir.path()), QString());
                QCOMPARE(fresh.ReplaceDraws({MakeDraw(1, 1), MakeDraw(2, 2)}), QString());
            }
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
            if (kind == "missing-table") {
                QCOMPARE(sqlite3_exec(other, "DROP TABLE myset", nullptr, nullptr, nullptr),
                         SQLITE_OK);
            } else if (kind == "locked") {
                QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                         SQLITE_OK);
            }
            if (kind != "locked") {
                sqlite3_close(other);
                other = nullptr;
            }
            if (kind == "damaged") {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(100);
                f.write(QByteArray(2000, '\x5a'));
            }
        }
        const QByteArray before = ReadAll(path);
        Database db;
        const QString error = db.Open(dir.path());
        QVERIFY2(error.contains("jdata.mdb"), qPrintable(error));
        QVERIFY(!db.IsOpen());
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        QCOMPARE(ReadAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"jdata.mdb"}));
    }

    void priceLabel_data() {
        QTest::addColumn<float>("price");
        QTest::addColumn<QString>("label");
        QTest::addRow("0.3") << 0.3f << QStringLiteral("0,30€");
        QTest::addRow("1") << 1.0f << QStringLiteral("1,00€");
        QTest::addRow("12.5") << 12.5f << QStringLiteral("12,50€");
    }
    void priceLabel() {
        QFETCH(float, price);
        QFETCH(QString, label);
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        QCOMPARE(SavePrice(db, price), QString());
        ColumnPrice = 0;
        LoadSettings(db);
        QCOMPARE(ColumnPrice, price);
        QCOMPARE(greek::Price(ColumnPrice), label);
    }

    void lastDateDecidesTheStartUpSync() {
        QTemporaryDir dir;
        Database db;
        QCOMPARE(db.Open(dir.path()), QString());
        const QDate today(2026, 12, 12);
        QVERIFY(NeedsSync(LoadSettings(db), today));  // a fresh file never synchronised
        QCOMPARE(SaveLastDate(db, today.addDays(3)), QString());
        QCOMPARE(LoadSettings(db), today.addDays(3));  // a day in the future is returned as stored
        QVERIFY(NeedsSync(LoadSettings(db), today));
        QCOMPARE(SaveLastDate(db, today), QString());
        QVERIFY(!NeedsSync(LoadSettings(db), today));
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "test_store.moc"
