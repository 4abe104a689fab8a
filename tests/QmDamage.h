#pragma once
// Translation files damaged the ways a disk, a bad copy or a hostile hand
// damage them, for the tests that feed them to the game. A translation as
// Qt's translator reads it: 16 bytes of magic, then blocks (a tag byte, a
// 32-bit big-endian length, the bytes): the hash table (8-byte entries: the
// hash of a text, the offset of its message), the messages (tagged fields,
// most with a 32-bit length), the plural rules, the language. Each damage
// is one of the kinds below, its places and values drawn from the caller's
// generator, and says what it did.

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace pindrax::test {

inline quint32 qmRead32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

inline void qmWrite32(QByteArray &b, qsizetype at, quint32 v)
{
    b[at] = char(v >> 24);
    b[at + 1] = char(v >> 16);
    b[at + 2] = char(v >> 8);
    b[at + 3] = char(v);
}

inline QByteArray qm32(quint32 v)
{
    QByteArray b(4, '\0');
    qmWrite32(b, 0, v);
    return b;
}

// The hash a message is filed under: its text, then its disambiguation.
inline quint32 qmHash(const QByteArray &source, const QByteArray &comment)
{
    quint32 h = 0;
    for (const QByteArray &part : {source, comment})
        for (char c : part) {
            h = (h << 4) + uchar(c);
            const quint32 g = h & 0xf0000000;
            if (g)
                h ^= g >> 24;
            h &= ~g;
        }
    return h ? h : 1;
}

struct QmKey {
    QByteArray context, source, comment;
};

// The parts of a sound translation.
struct QmParts {
    struct Block {
        uchar tag = 0;
        qsizetype header = 0;  // where its tag lies
        qsizetype at = 0;      // where its bytes begin
        qsizetype length = 0;
    };
    QList<Block> blocks;
    std::optional<Block> hashes, messages;  // the last of each, as the translator takes them
    QList<qsizetype> fieldLengths;    // where each message field's length lies in the file
    QList<qsizetype> messageOffsets;  // where each hash entry's message offset lies
    QList<QmKey> keys;                // every message's
    struct Message {
        qsizetype at = 0;          // its offset in the messages block
        QList<qsizetype> lengths;  // where its fields' lengths lie in the file, in its order
    };
    QList<Message> messageList;
};

inline QmParts qmParts(const QByteArray &qm)
{
    QmParts parts;
    qsizetype at = 16;
    while (at + 5 <= qm.size()) {
        const uchar tag = uchar(qm[at]);
        const qsizetype length = qmRead32(qm, at + 1);
        if (!tag || !length || at + 5 + length > qm.size())
            break;
        parts.blocks.append({tag, at, at + 5, length});
        at += 5 + length;
    }
    for (const QmParts::Block &b : parts.blocks) {
        if (b.tag == 0x42)
            parts.hashes = b;
        if (b.tag == 0x69)
            parts.messages = b;
    }
    if (parts.hashes)
        for (qsizetype e = 0; e + 8 <= parts.hashes->length; e += 8)
            parts.messageOffsets.append(parts.hashes->at + e + 4);
    if (parts.messages) {
        const qsizetype end = parts.messages->at + parts.messages->length;
        QmKey key;
        QmParts::Message message;
        for (qsizetype m = parts.messages->at; m < end;) {
            if (message.lengths.isEmpty())
                message.at = m - parts.messages->at;
            const uchar tag = uchar(qm[m++]);
            if (tag == 1) {
                parts.keys.append(key);
                parts.messageList.append(message);
                key = {};
                message = {};
                continue;
            }
            if (tag == 5) {
                m += 4;
                continue;
            }
            if ((tag != 3 && tag != 6 && tag != 7 && tag != 8) || m + 4 > end)
                break;
            parts.fieldLengths.append(m);
            message.lengths.append(m);
            const qsizetype length = qmRead32(qm, m);
            m += 4;
            if (m + length > end)
                break;
            QByteArray text = qm.mid(m, length);
            if (text.endsWith('\0'))
                text.chop(1);
            if (tag == 6)
                key.source = text;
            else if (tag == 7)
                key.context = text;
            else if (tag == 8)
                key.comment = text;
            m += length;
        }
    }
    return parts;
}

enum class QmDamage { Bytes, BlockLength, FieldLength, MessageOffset, CutShort, Grown, Aimed, Kinds };

struct DamagedQm {
    QByteArray bytes;
    QString how;
};

namespace detail {

inline quint32 pick(QRandomGenerator &rng, std::initializer_list<quint32> values)
{
    return *(values.begin() + rng.bounded(int(values.size())));
}

// Hash entries, sorted, for texts that are asked for, each leading to a
// message offset drawn at random: what makes a lookup of those texts read
// the damage.
inline QByteArray aimedEntries(QRandomGenerator &rng, const QList<QmKey> &asked, int count, quint32 messagesLength)
{
    QList<std::pair<quint32, quint32>> entries;
    for (int i = 0; i < count && !asked.isEmpty(); ++i) {
        const QmKey &k = asked[rng.bounded(int(asked.size()))];
        entries.append({qmHash(k.source, k.comment),
                        pick(rng, {rng.generate(), messagesLength, messagesLength ? messagesLength - 1 : 0,
                                   messagesLength + rng.bounded(64), rng.bounded(std::max<quint32>(messagesLength, 1))})});
    }
    std::sort(entries.begin(), entries.end());
    QByteArray table;
    for (const auto &[hash, offset] : entries)
        table += qm32(hash) + qm32(offset);
    return table;
}

}  // namespace detail

// A damaged copy of the sound translation `qm` of the kind given; `asked`
// are the texts the caller will look up, which the aimed damages lead to.
inline DamagedQm damageQm(const QByteArray &qm, QmDamage kind, QRandomGenerator &rng, const QList<QmKey> &asked)
{
    using detail::pick;
    const QmParts parts = qmParts(qm);
    const quint32 messagesLength = parts.messages ? quint32(parts.messages->length) : 0;
    DamagedQm d{qm, {}};
    QByteArray &b = d.bytes;
    const auto somewhere = [&](const QList<qsizetype> &places) { return places[rng.bounded(int(places.size()))]; };
    switch (kind) {
    case QmDamage::Bytes: {
        const int n = 1 + rng.bounded(16);
        QStringList at;
        for (int i = 0; i < n; ++i) {
            const qsizetype o = 16 + rng.bounded(int(b.size() - 16));
            b[o] = char(rng.bounded(256));
            at << QString::number(o);
        }
        d.how = QStringLiteral("%1 bytes changed at %2").arg(n).arg(at.join(QLatin1Char(' ')));
        break;
    }
    case QmDamage::BlockLength: {
        const QmParts::Block &block = parts.blocks[rng.bounded(int(parts.blocks.size()))];
        const quint32 old = quint32(block.length);
        const quint32 now = pick(rng, {0u, 1u, old - 1, old + 1, old + 1 + rng.bounded(1000), old * 2, rng.generate(),
                                       0xffffffffu, quint32(b.size())});
        qmWrite32(b, block.header + 1, now);
        d.how = QStringLiteral("the length of block 0x%1 from %2 to %3").arg(block.tag, 0, 16).arg(old).arg(now);
        break;
    }
    case QmDamage::FieldLength: {
        const int n = 1 + rng.bounded(3);
        QStringList what;
        for (int i = 0; i < n; ++i) {
            const qsizetype at = somewhere(parts.fieldLengths);
            const quint32 old = qmRead32(b, at);
            const quint32 now = pick(rng, {rng.generate(), 0x7ffffffeu, 0x80000000u, 0xfffffffeu, 0xffffffffu, old + 1,
                                           old + 2, old + 2 * (1 + rng.bounded(100000)), messagesLength, 0u});
            qmWrite32(b, at, now);
            what << QStringLiteral("at %1 from %2 to %3").arg(at).arg(old).arg(now);
        }
        d.how = QStringLiteral("message field lengths %1").arg(what.join(QStringLiteral(", ")));
        break;
    }
    case QmDamage::MessageOffset: {
        const int n = 1 + rng.bounded(3);
        QStringList what;
        for (int i = 0; i < n; ++i) {
            const qsizetype at = somewhere(parts.messageOffsets);
            const quint32 now = pick(rng, {rng.generate(), messagesLength, messagesLength - 1,
                                           messagesLength + rng.bounded(64), rng.bounded(messagesLength)});
            qmWrite32(b, at, now);
            what << QStringLiteral("at %1 to %2").arg(at).arg(now);
        }
        d.how = QStringLiteral("message offsets %1").arg(what.join(QStringLiteral(", ")));
        break;
    }
    case QmDamage::CutShort: {
        const qsizetype keep = rng.bounded(8) == 0 ? rng.bounded(17) : 16 + rng.bounded(int(b.size() - 16));
        b.truncate(keep);
        d.how = QStringLiteral("cut short to %1 bytes").arg(keep);
        break;
    }
    case QmDamage::Grown: {
        switch (rng.bounded(5)) {
        case 0: {
            const int n = 1 + rng.bounded(4096);
            for (int i = 0; i < n; ++i)
                b += char(rng.bounded(256));
            d.how = QStringLiteral("%1 random bytes added").arg(n);
            break;
        }
        case 1: {
            // A context table, which the translator looks at before any
            // lookup: its bucket count (it divides by it) and its offsets.
            const quint32 buckets = pick(rng, {0u, 1u, quint32(1 + rng.bounded(0xffff))});
            QByteArray table = QByteArray(1, char(buckets >> 8)) + char(buckets & 0xff);
            const int written = int(std::min<quint32>(buckets, 1 + rng.bounded(64)));
            for (int i = 0; i < written; ++i)
                table += char(rng.bounded(256)), table += char(rng.bounded(256));
            for (int i = rng.bounded(64); i > 0; --i)
                table += char(rng.bounded(256));
            b += char(0x2f) + qm32(quint32(table.size())) + table;
            d.how = QStringLiteral("a context table of %1 buckets added (%2 bytes)").arg(buckets).arg(table.size());
            break;
        }
        case 2: {
            // A second hash table, which takes the first one's place.
            const QByteArray table = detail::aimedEntries(rng, asked, 1 + rng.bounded(32), messagesLength);
            b += char(0x42) + qm32(quint32(table.size())) + table;
            d.how = QStringLiteral("a hash table of %1 entries added").arg(table.size() / 8);
            break;
        }
        case 3: {
            b += char(0x96) + qm32(14) + qm32(10) + QByteArray("\0q\0t\0_\0x\0x", 10);
            d.how = QStringLiteral("a list of other files to load added");
            break;
        }
        default: {
            // The last block made longer, with bytes that were never its own.
            const QmParts::Block &last = parts.blocks.last();
            const int n = 1 + rng.bounded(512);
            qmWrite32(b, last.header + 1, quint32(last.length + n));
            b.truncate(last.at + last.length);
            for (int i = 0; i < n; ++i)
                b += char(rng.bounded(256));
            d.how = QStringLiteral("block 0x%1 grown by %2 bytes").arg(last.tag, 0, 16).arg(n);
            break;
        }
        }
        break;
    }
    case QmDamage::Aimed: {
        // Entries of the hash table replaced by entries for texts that are
        // asked for (the table stays sorted and as long), each leading to a
        // message whose first fields (the translation, the comment, read
        // before the text is compared) have their lengths changed, or to a
        // place drawn at random.
        if (!parts.hashes || parts.messageList.isEmpty() || asked.isEmpty())
            break;
        QList<std::pair<quint32, quint32>> entries;
        for (qsizetype e = 0; e + 8 <= parts.hashes->length; e += 8)
            entries.append({qmRead32(b, parts.hashes->at + e), qmRead32(b, parts.hashes->at + e + 4)});
        const int n = std::min<int>(1 + rng.bounded(8), int(entries.size()));
        QStringList what;
        for (int i = 0; i < n; ++i) {
            const QmKey &k = asked[rng.bounded(int(asked.size()))];
            quint32 offset = rng.bounded(std::max<quint32>(messagesLength, 1));
            if (rng.bounded(4) != 0) {
                const QmParts::Message &m = parts.messageList[rng.bounded(int(parts.messageList.size()))];
                offset = quint32(m.at);
                const qsizetype at = m.lengths[rng.bounded(int(std::min<qsizetype>(m.lengths.size(), 2)))];
                const quint32 old = qmRead32(b, at);
                qmWrite32(b, at, pick(rng, {rng.generate(), 0x7ffffffeu, 0x80000000u, 0xfffffffeu, old + 2,
                                            old + 2 * (1 + rng.bounded(100000)), messagesLength}));
            }
            entries[rng.bounded(int(entries.size()))] = {qmHash(k.source, k.comment), offset};
            what << QStringLiteral("\"%1\" to %2").arg(QString::fromUtf8(k.source.left(20)), QString::number(offset));
        }
        std::sort(entries.begin(), entries.end());
        for (qsizetype e = 0; e < entries.size(); ++e) {
            qmWrite32(b, parts.hashes->at + 8 * e, entries[e].first);
            qmWrite32(b, parts.hashes->at + 8 * e + 4, entries[e].second);
        }
        d.how = QStringLiteral("hash entries aimed: %1").arg(what.join(QStringLiteral(", ")));
        break;
    }
    case QmDamage::Kinds:
        break;
    }
    return d;
}

// The kind of the i-th damage of a run: each kind in turn.
inline QmDamage qmDamageKind(int i)
{
    return static_cast<QmDamage>(i % int(QmDamage::Kinds));
}

inline QString qmDamageName(QmDamage kind)
{
    static const char *const names[] = {"bytes", "block length", "field length", "message offset",
                                        "cut short", "grown", "aimed"};
    return QString::fromLatin1(names[int(kind)]);
}

}  // namespace pindrax::test
