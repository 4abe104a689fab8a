#!/usr/bin/env bash
# Starts an XMPP server (Prosody) on this machine for friends on the same
# network to play Pindrax at: tables are its group chats, their games kept in
# its archive. Everything it has lies in the user's own folders (its config,
# data, certificates and log under $XDG_DATA_HOME/pindrax/table-server);
# Debian's own Prosody service and its config are left alone.
#
#   scripts/table-server.sh [--domain NAME] [--address IP] [--port N]
#
# --domain   the server's name in the players' addresses (name@DOMAIN); the
#            machine's name unless given. It needs no DNS record: players
#            give the address below in the game's sign-in window.
# --address  the address it listens on (all of this machine's unless given)
# --port     the port for the players (5222 unless given)
#
# It runs until Ctrl+C. Players make their accounts from the game (in-band
# registration), so anyone who can reach the port can make one: run it on a
# network you trust, and stop it after the party.
set -euo pipefail

domain="" address="" port=5222
while [ $# -gt 0 ]; do
  case "$1" in
    --domain) domain=$2; shift 2 ;;
    --address) address=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "table-server: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

command -v prosody >/dev/null || { echo "table-server: Prosody is not installed: sudo apt-get install prosody" >&2; exit 1; }
command -v openssl >/dev/null || { echo "table-server: openssl is not installed: sudo apt-get install openssl" >&2; exit 1; }

[ -n "$domain" ] || domain=$(hostname -s 2>/dev/null | tr '[:upper:]' '[:lower:]')
[ -n "$domain" ] || domain=pindrax-table
case "$domain" in
  *[!a-z0-9.-]*|.*|*.|"") echo "table-server: \"$domain\" is not a server name (letters, digits, dots, hyphens)" >&2; exit 2 ;;
esac
case "$port" in *[!0-9]*|"") echo "table-server: the port must be a number" >&2; exit 2 ;; esac

home="${XDG_DATA_HOME:-$HOME/.local/share}/pindrax/table-server"
mkdir -p "$home/data" "$home/certs"
chmod 700 "$home"

# Its own certificate authority, made once: friends give its certificate to
# the game, which then checks the server's certificate against it.
if [ ! -s "$home/certs/ca.crt" ]; then
  openssl req -x509 -newkey rsa:3072 -nodes -days 3650 -subj "/CN=Pindrax table server authority ($domain)" \
    -keyout "$home/certs/ca.key" -out "$home/certs/ca.crt" 2>/dev/null
fi
if [ ! -s "$home/certs/$domain.crt" ]; then
  printf 'subjectAltName=DNS:%s,DNS:conference.%s\nbasicConstraints=CA:FALSE\n' "$domain" "$domain" >"$home/certs/$domain.ext"
  openssl req -newkey rsa:3072 -nodes -subj "/CN=$domain" \
    -keyout "$home/certs/$domain.key" -out "$home/certs/$domain.csr" 2>/dev/null
  openssl x509 -req -in "$home/certs/$domain.csr" -CA "$home/certs/ca.crt" -CAkey "$home/certs/ca.key" \
    -CAcreateserial -days 825 -extfile "$home/certs/$domain.ext" -out "$home/certs/$domain.crt" 2>/dev/null
fi
chmod 600 "$home/certs/"*.key

listen='"*"'
[ -n "$address" ] && listen="\"$address\""
config="$home/prosody.cfg.lua"
{
  # Prosody refuses root unless told; a player runs it as themselves.
  [ "$(id -u)" -eq 0 ] && echo 'run_as_root = true'
  cat <<CONFIG
pidfile = "$home/prosody.pid"
data_path = "$home/data"
interfaces = { $listen }
c2s_ports = { $port }
s2s_ports = {}
c2s_direct_tls_ports = {}
s2s_direct_tls_ports = {}
legacy_ssl_ports = {}
http_ports = {}
https_ports = {}
log = { info = "$home/prosody.log" }
modules_enabled = { "roster"; "saslauth"; "tls"; "disco"; "ping"; "register"; "smacks"; "time"; "version" }
allow_registration = true
c2s_require_encryption = true
authentication = "internal_hashed"
storage = "internal"
certificates = "$home/certs"
VirtualHost "$domain"
  ssl = { certificate = "$home/certs/$domain.crt"; key = "$home/certs/$domain.key" }
Component "conference.$domain" "muc"
  ssl = { certificate = "$home/certs/$domain.crt"; key = "$home/certs/$domain.key" }
  modules_enabled = { "muc_mam" }
  max_archive_query_results = 50
CONFIG
} >"$config"

shown=$address
[ -n "$shown" ] || shown=$(hostname -I 2>/dev/null | awk '{print $1}')
[ -n "$shown" ] || shown="this machine's address"
cat <<TEXT
Pindrax table server "$domain"
  In the game: Game > Play Online..., then
    address:          yourname@$domain  (friends make their accounts from the sign-in window)
    server:           $shown   port: $port
    certificate file: $home/certs/ca.crt  (give your friends a copy of this file)
  Tables open on conference.$domain.
  Stop it with Ctrl+C. Its log: $home/prosody.log
TEXT
exec prosody -F --config "$config"
