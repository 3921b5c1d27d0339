// The committed pictures are what the generator makes from their sources.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/ReadableCompare.h"

// Runs the picture generator once into a temporary directory and compares its output with the
// committed assets. initTestCase must succeed first, as it fills that directory; sameAsCommitted
// then runs once for each file name listed in its data function.
class ArtgenTest : public QObject {
    Q_OBJECT

    QTemporaryDir fresh;

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // qFatal ends the whole run; QVERIFY cannot be used here because it returns without a
        // value.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fresh.isValid());
        QProcess artgen;
        artgen.start(ARTGEN, {ART_DIR, fresh.path()});
        // Waits up to 60 seconds, and also fails if the generator could not be started.
        QVERIFY(artgen.waitForFinished(60000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(artgen.exitStatus(), QProcess::NormalExit);
        QVERIFY2(artgen.exitCode() == 0, artgen.readAllStandardError().constData());
    }

    void sameAsCommitted_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name : {"background.jpg", "river.bmp", "help.ico", "boat.ico", "piece0.ico", "piece1.ico",
                                 "piece2.ico", "piece3.ico", "piece4.ico", "piece5.ico"})
            QTest::newRow(name) << name;
    }

    void sameAsCommitted()
    {
        QFETCH(QString, file);
        const QByteArray committed = Read(QString(ASSETS_DIR) + "/" + file);
        const QByteArray made = Read(fresh.filePath(file));
        if (file.endsWith(".jpg")) {
            // Another version of the JPEG library may encode the same picture in other bytes.
            QCOMPARE(QImage::fromData(made), QImage::fromData(committed));
        } else {
            QVERIFY2(made == committed, qPrintable(file + " differs: run the 'pictures' target and commit"));
        }
    }
};

QTEST_MAIN(ArtgenTest)
#include "tst_artgen.moc"
