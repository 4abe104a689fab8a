// Things that can stand where a program expects its file: each named as the
// tests' rows name it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pindrax::test {

// Makes `kind` at `path`; what it needs beside it (the FIFO a link points
// to, the file another points to) goes into the folder `scratch`. A failure
// is the running test's.
inline void makeNotAFile(const QString &kind, const QString &path, const QString &scratch)
{
    const QByteArray p = QFile::encodeName(path);
    if (kind == "FIFO")
        QCOMPARE(::mkfifo(p.constData(), 0600), 0);
    if (kind == "link to a FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(scratch + "/pipe").constData(), 0600), 0);
        QCOMPARE(::symlink("pipe", p.constData()), 0);
    }
    if (kind == "link to /dev/zero")
        QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
    if (kind == "link to /dev/null")
        QCOMPARE(::symlink("/dev/null", p.constData()), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path + "/inside"));
    if (kind == "dangling link")
        QCOMPARE(::symlink("nowhere", p.constData()), 0);
    if (kind == "link to a file") {
        QFile other(scratch + "/elsewhere");
        QVERIFY(other.open(QIODevice::WriteOnly));
        QVERIFY(other.write("someone else's\n") > 0);
        other.close();
        QCOMPARE(::symlink("elsewhere", p.constData()), 0);
    }
    if (kind == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        struct sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        QVERIFY(p.size() < qsizetype(sizeof addr.sun_path));
        std::memcpy(addr.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        ::close(s);
    }
}

}  // namespace pindrax::test
