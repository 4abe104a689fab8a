/*
 * Makes the hash chains, checks revealed links and turns a round's links into dice. A chain is
 * computed whole from its seed and then handed out backwards, from the commitment towards the
 * seed, while the check hashes a link forwards until it should meet a known one. For the dice, all
 * inputs of a round are packed into one byte string, hashed, and the digest read byte by byte as
 * faces.
 */
#include "online/FairDice.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace pindrax::online {

namespace {

// Shifting fixes the byte order on every machine: 258 becomes 0, 0, 1, 2. Participants must hash
// identical bytes to get identical dice.
void appendBigEndian(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xff));
}

}  // namespace

QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

HashChain HashChain::fresh()
{
    // QRandomGenerator::system() reads the kernel's source (getrandom), never
    // a seeded generator.
    std::array<quint32, DigestBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return HashChain(QByteArray(reinterpret_cast<const char *>(words.data()), DigestBytes));
}

HashChain::HashChain(const QByteArray &seed)
{
    // A seed of the wrong size leaves seed and links empty, which isValid(), commitment() and
    // link() all report.
    if (seed.size() != DigestBytes)
        return;
    seed_ = seed;
    links_.reserve(Length + 1);
    links_.push_back(seed);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int i = 0; i < Length; ++i) {
        // Without the reset each digest would cover all earlier links too and not just the last
        // one.
        hash.reset();
        hash.addData(links_.back());
        links_.push_back(hash.result());
    }
}

const QByteArray &HashChain::commitment() const
{
    static const QByteArray none;
    return links_.empty() ? none : links_.back();
}

QByteArray HashChain::link(int round) const
{
    if (links_.empty() || round < 1 || round > Length)
        return {};
    // Round 1 is links_[255], just before the commitment at 256; round 256 is the seed itself.
    return links_[static_cast<std::size_t>(Length - round)];
}

bool linkFollows(const QByteArray &link, int round, const QByteArray &known, int knownRound)
{
    if (link.size() != DigestBytes || known.size() != DigestBytes || round <= knownRound || knownRound < 0
        || round > HashChain::Length)
        return false;
    QByteArray value = link;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A link of round 5 against a known one of round 3 is hashed twice. Rounds in between may thus
    // be skipped.
    for (int i = knownRound; i < round; ++i) {
        hash.reset();
        hash.addData(value);
        value = hash.result();
    }
    return value == known;
}

rules::Faces diceOf(const QString &gameId, int throwNumber, int round, const std::vector<RevealedLink> &links)
{
    QByteArray input("pindrax dice 1");
    input.append('\0');
    input.append(gameId.toUtf8());
    input.append('\0');
    appendBigEndian(input, static_cast<quint32>(throwNumber));
    appendBigEndian(input, static_cast<quint32>(round));
    // The order of the links changes the digest, so all sides must pass them in the same one. The
    // length before each name marks where it ends.
    for (const RevealedLink &l : links) {
        const QByteArray jid = l.jid.toUtf8();
        appendBigEndian(input, static_cast<quint32>(jid.size()));
        input.append(jid);
        input.append(l.link);
    }
    return facesFromDigest(sha256(input));
}

rules::Faces facesFromDigest(const QByteArray &digest)
{
    rules::Faces faces{};
    int made = 0;
    QByteArray bytes = digest;
    while (made < rules::DiceCount) {
        for (const char c : bytes) {
            const int b = static_cast<unsigned char>(c);
            // 251 gives 251 % 6 + 1 = 6 and completes the 42nd full set of faces; taking 252 to
            // 255 as well would favour faces 1 to 4.
            if (b >= 252)
                continue;
            faces[static_cast<std::size_t>(made++)] = b % 6 + 1;
            if (made == rules::DiceCount)
                break;
        }
        bytes = sha256(bytes + QByteArrayLiteral("more"));
    }
    return faces;
}

}  // namespace pindrax::online
