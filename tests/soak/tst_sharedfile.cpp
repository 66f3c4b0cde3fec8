// Two programs enter, change and delete orders and cash entries on one local
// file at once, through the embedded engine's shared mode, for a few
// seconds: every label is used once, no order is mixed or half-written, no
// row hangs on a missing order, and every balance equals its entries.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestSharedFile : public QObject
{
    Q_OBJECT

private slots:
    void twoProgramsOnOneFile();
};

void TestSharedFile::twoProgramsOnOneFile()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QProcess soak;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root.filePath(QStringLiteral("locks")));
    env.insert(QStringLiteral("KALVOR_CONFIG_DIR"), root.path());
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("locks"))));
    soak.setProcessEnvironment(env);
    soak.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    soak.start(QStringLiteral(KALVOR_SOAK_EXE),
               {QStringLiteral("--seconds"), QStringLiteral("8"), root.filePath(QStringLiteral("shared.fdb"))});
    QVERIFY(soak.waitForFinished(120000));
    const QString said = QString::fromUtf8(soak.readAllStandardOutput());
    QVERIFY2(soak.exitStatus() == QProcess::NormalExit && soak.exitCode() == 0, qPrintable(said));
    const QRegularExpression total(QStringLiteral("total: entered=(\\d+) changed=(\\d+) deleted=(\\d+)"));
    const QRegularExpressionMatch m = total.match(said);
    QVERIFY2(m.hasMatch(), qPrintable(said));
    QVERIFY(m.captured(1).toInt() > 0 && m.captured(2).toInt() > 0);
    QVERIFY2(said.count(QLatin1String("worker: entered=")) == 2, qPrintable(said));
    qInfo("%s", qPrintable(said.trimmed()));
}

QTEST_GUILESS_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
