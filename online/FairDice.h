#pragma once
// The fair dice: commit and reveal over SHA-256 hash chains.
//
// Every participant of a game makes a chain of its own from a secret seed,
// s0 = seed, s(i+1) = SHA-256(s(i)), and at the game's start commits to its
// end s(L). The throw of round r needs every participant's link s(L - r):
// each link is the hash's preimage of the one revealed before it, so it is
// checked against the commitment by hashing, and nobody can work it out from
// what has been revealed so far. The dice of a round are the hash of the
// game's id, the throw's number, the round and all the round's links.

#include "online/TableRules.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace pindrax::online {

constexpr int DigestBytes = 32;

QByteArray sha256(const QByteArray &data);

class HashChain {
public:
    // A whole game of six seats throws at most 6 x 13 x 3 = 234 times, and
    // a round is made again only when a participant whose link it waits for
    // is put out of the game, at most six times: 240 rounds at the most.
    static constexpr int Length = 256;

    // A chain on a seed from the system's cryptographic source.
    static HashChain fresh();
    // The chain of a seed kept from before (32 bytes; anything else gives an
    // empty chain).
    explicit HashChain(const QByteArray &seed);

    bool isValid() const { return !links_.empty(); }
    const QByteArray &seed() const { return seed_; }
    const QByteArray &commitment() const;
    // The link of round 1..Length; empty outside.
    QByteArray link(int round) const;

private:
    QByteArray seed_;
    std::vector<QByteArray> links_;  // links_[i] = s(i)
};

// Whether `link` is a chain's link of `round`, where that chain's link of
// `knownRound` is `known` (round 0: the commitment). Hashes round - knownRound
// times; false where round is not later than knownRound or past the chain.
bool linkFollows(const QByteArray &link, int round, const QByteArray &known, int knownRound);

struct RevealedLink {
    QString jid;
    QByteArray link;
};

// The five faces of a round, from the game's id, the throw's number (1 for
// the game's first throw), the round and the round's links in the order of
// the game's participants.
rules::Faces diceOf(const QString &gameId, int throwNumber, int round, const std::vector<RevealedLink> &links);

// Five faces from a digest without bias: each byte below 252 (42 x 6) gives
// the face byte % 6 + 1, the others are passed over; should the 32 bytes run
// out, the digest is hashed again for more.
rules::Faces facesFromDigest(const QByteArray &digest);

}  // namespace pindrax::online
