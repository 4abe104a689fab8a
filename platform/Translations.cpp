#include "platform/Translations.h"

#include "platform/PlainFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstring>
#include <vector>

namespace pindrax {

namespace {

// A translation is a few tens of kilobytes (Qt's own some two hundred);
// anything far larger under its name is not one.
constexpr qint64 MaxTranslationSize = 4 * 1024 * 1024;

// ---- what Qt's translator reads ---------------------------------------------
// A translation file: 16 bytes of magic, then blocks of a tag byte, a
// 32-bit length and that many bytes, up to a tag or a length of 0. The
// translator keeps the last block of each kind and reads into them, without
// a check, on every translate(): the context table (a 16-bit bucket count,
// then per bucket a 16-bit offset to a list of length-prefixed names ended
// by a 0), the hash table (8-byte entries: a hash, then the offset of a
// message in the message block) and the messages (tagged fields, most with
// a 32-bit length, up to an end tag). All numbers are big-endian.
constexpr uchar Magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                             0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
enum Block : uchar { Contexts = 0x2f, Hashes = 0x42, Messages = 0x69, Dependencies = 0x96 };
enum Field : uchar { End = 1, Translation = 3, Obsolete = 5, SourceText = 6, Context = 7, Comment = 8 };

quint32 be32(const uchar *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}
quint16 be16(const uchar *p)
{
    return quint16(p[0] << 8 | p[1]);
}

struct Span {
    const uchar *data = nullptr;
    qint64 size = 0;
    bool found = false;
};

// Every bucket's list of names ends inside the block. The lists may share
// their tails (or be one list entered at many places), so a name already
// known to lead to a good end is not walked again: the whole check is
// linear in the block's size.
bool contextsSound(const Span &c)
{
    if (c.size < 2)
        return false;
    const qint64 buckets = be16(c.data);
    if (buckets == 0 || 2 + 2 * buckets > c.size)  // the translator divides by the count
        return false;
    std::vector<bool> good(static_cast<std::size_t>(c.size) + 1, false);
    std::vector<qint64> walked;
    for (qint64 b = 0; b < buckets; ++b) {
        const qint64 offset = be16(c.data + 2 + 2 * b);
        if (offset == 0)
            continue;
        qint64 at = 2 + 2 * buckets + 2 * offset;
        walked.clear();
        for (;;) {
            if (at >= c.size)
                return false;
            if (good[static_cast<std::size_t>(at)])
                break;
            walked.push_back(at);
            const qint64 length = c.data[at];
            if (length == 0)
                break;
            if (at + 1 + length > c.size)
                return false;
            at += 1 + length;
        }
        for (qint64 w : walked)
            good[static_cast<std::size_t>(w)] = true;
    }
    return true;
}

// Each message an entry leads to, read as the translator reads it when
// every field matches (the most it ever reads): each field's length inside
// the block. The walk from a field onwards is the same whichever entry led
// there, so each field is checked once.
bool messagesSound(const Span &hashes, const Span &messages)
{
    if (hashes.size % 8 != 0)  // the translator reads whole entries up to the block's end
        return false;
    const qint64 entries = hashes.size / 8;
    if (entries == 0)
        return true;
    if (!messages.found)
        return false;
    const qint64 size = messages.size;
    std::vector<bool> good(static_cast<std::size_t>(size) + 1, false);
    std::vector<qint64> walked;
    for (qint64 e = 0; e < entries; ++e) {
        qint64 at = be32(hashes.data + 8 * e + 4);
        if (at >= size)
            return false;
        walked.clear();
        for (;;) {
            // Past the end, the translator takes no more fields.
            if (at >= size || good[static_cast<std::size_t>(at)])
                break;
            walked.push_back(at);
            const uchar tag = messages.data[at++];
            if (tag == End)
                break;
            if (tag == Obsolete) {  // skipped unread
                at += 4;
                continue;
            }
            if (tag != Translation && tag != SourceText && tag != Context && tag != Comment)
                break;  // a field it does not know ends its reading
            if (at + 4 > size)
                return false;
            const qint64 length = be32(messages.data + at);
            at += 4;
            if (tag == Translation && length % 2 != 0)
                break;  // an odd length ends its reading too
            // A comment's first byte is looked at even when it has none.
            if (at + std::max<qint64>(length, tag == Comment ? 1 : 0) > size)
                return false;
            at += length;
        }
        for (qint64 w : walked)
            good[static_cast<std::size_t>(w)] = true;
    }
    return true;
}

// ---- loading ------------------------------------------------------------------

// The bytes of a translation: from the program's own resources, or through
// the file rule (only a plain file is read: a pipe or a device under the
// name could hang the start), at most MaxTranslationSize of them.
QByteArray translationBytes(const QString &path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.read(MaxTranslationSize + 1);
        return bytes.size() > MaxTranslationSize ? QByteArray() : bytes;
    }
    plainfile::Contents c = plainfile::readAll(path, MaxTranslationSize);
    if (c.look.kind != plainfile::Kind::Regular || !c.whole)
        return {};
    return std::move(c.bytes);
}

// A translation read into memory first and checked whole; the translator
// works on the bytes kept here for as long as it lives.
class CheckedTranslation : public QTranslator {
public:
    explicit CheckedTranslation(QObject *parent) : QTranslator(parent) {}

    bool loadFile(const QString &path)
    {
        bytes_ = translationBytes(path);
        if (bytes_.isEmpty() || !translationIsSound(bytes_))
            return false;
        return load(reinterpret_cast<const uchar *>(bytes_.constData()), int(bytes_.size()));
    }

private:
    QByteArray bytes_;
};

struct Installed {
    QPointer<CheckedTranslation> game;
    QPointer<CheckedTranslation> qt;
    QString language;
};

Installed &installed()
{
    static Installed i;
    return i;
}

void removeInstalled()
{
    Installed &i = installed();
    delete i.game;
    delete i.qt;
    i.language.clear();
}

// "de-DE" -> "de_DE", "de"; "de" -> "de".
QStringList candidates(const QString &uiLanguage)
{
    QString name = uiLanguage;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names = {name};
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    if (cut > 0)
        names << name.left(cut);
    return names;
}

bool isEnglish(const QString &uiLanguage)
{
    return uiLanguage == QLatin1String("C") || uiLanguage == QLatin1String("en")
           || uiLanguage.startsWith(QLatin1String("en-")) || uiLanguage.startsWith(QLatin1String("en_"));
}

}  // namespace

bool translationIsSound(QByteArrayView qm)
{
    const auto *data = reinterpret_cast<const uchar *>(qm.data());
    const qint64 size = qm.size();
    if (size < qint64(sizeof Magic) || size > MaxTranslationSize || std::memcmp(data, Magic, sizeof Magic) != 0)
        return false;
    // The blocks exactly as the translator finds them: it stops at a tag or
    // a length of 0, refuses a block longer than what is left, and keeps
    // the last of each kind.
    Span contexts, hashes, messages;
    qint64 at = sizeof Magic;
    while (at < size - 5) {
        const uchar tag = data[at];
        const qint64 length = be32(data + at + 1);
        at += 5;
        if (tag == 0 || length == 0)
            break;
        if (length > size - at)
            return false;
        const Span block{data + at, length, true};
        switch (tag) {
        case Contexts: contexts = block; break;
        case Hashes: hashes = block; break;
        case Messages: messages = block; break;
        case Dependencies: return false;  // other files, which it would load unchecked
        default: break;                   // the language, the plural rules (which it checks itself)
        }
        at += length;
    }
    return (!contexts.found || contextsSound(contexts)) && (!hashes.found || messagesSound(hashes, messages));
}

QString builtInTranslations()
{
    return QStringLiteral(":/translations");
}

QString qtTranslations()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString installTranslations(const QStringList &languages, const QString &gameFolder, const QString &qtFolder)
{
    removeInstalled();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return {};
    for (const QString &ui : languages) {
        if (isEnglish(ui))
            return {};
        for (const QString &language : candidates(ui)) {
            auto *game = new CheckedTranslation(app);
            if (!game->loadFile(QDir(gameFolder).filePath(QStringLiteral("pindrax_%1.qm").arg(language)))) {
                delete game;
                continue;
            }
            QCoreApplication::installTranslator(game);
            Installed &i = installed();
            i.game = game;
            i.language = language;
            // Qt's own in the same language, so that a message box never
            // speaks two; without it Qt's buttons stay English.
            for (const QString &qtLanguage : candidates(language)) {
                auto *qt = new CheckedTranslation(app);
                if (qt->loadFile(QDir(qtFolder).filePath(QStringLiteral("qtbase_%1.qm").arg(qtLanguage)))) {
                    QCoreApplication::installTranslator(qt);
                    i.qt = qt;
                    break;
                }
                delete qt;
            }
            return language;
        }
    }
    return {};
}

QString gameLanguage()
{
    return installed().language;
}

QString fileInLanguage(const QString &fileName, const QString &language)
{
    if (language.isEmpty())
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot);
    return stem + QLatin1Char('_') + language + suffix;
}

}  // namespace pindrax
