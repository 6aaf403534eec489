"""A stand-in for the game's web server, on this machine only, to see the online parts work.

It answers the game's three requests:
  /highscores/jquest5.php        the jackpot poll: four meters that climb with the stakes sent,
                                 a message, and at the poll given by --win-at a win of the level
                                 given by --win-level (MINOR 1 .. MEGA 4)
  /vavephp/raddhighscore4.php    the score upload (HTTP Basic authentication as the game sends it):
                                 the score is kept and a line of thanks sent back
  /highscores/highscores.php     the ranking page: the scores uploaded since it started
Every request is printed with its query. Started by scripts/stand-in-server.sh.
"""

import argparse
import base64
import html
import http.server
import urllib.parse

UPLOAD_USER = "vave"
UPLOAD_PASSWORD = "quietmeadowsbrightlantern"
LEVELS = ("MINOR", "MAJOR", "MAXI", "MEGA")


def query_of(path):
    # The game joins its pairs with "&&": the empty pairs between them are dropped.
    return {key: values[-1] for key, values in urllib.parse.parse_qs(urllib.parse.urlsplit(path).query).items()}


class Jackpots:
    """The four jackpots, each growing by its share of every stake, and the win to hand out."""

    SEEDS = (25.0, 250.0, 2500.0, 25000.0)
    SHARES = (0.002, 0.001, 0.0005, 0.00025)

    def __init__(self, win_at, win_level, interval_ms):
        self.values = list(self.SEEDS)
        self.polls = 0
        self.win_at = win_at
        self.win_level = win_level
        self.interval_ms = interval_ms

    def answer(self, query):
        self.polls += 1
        try:
            stake = max(0.0, float(query.get("BET", "0")))
        except ValueError:
            stake = 0.0
        for i, share in enumerate(self.SHARES):
            # Stakes are in credits, the meters in dollars (a credit is a cent).
            self.values[i] += stake * share / 100.0
        win = ""
        if self.polls == self.win_at:
            level = self.win_level - 1
            win = "JWIN%.2f*%d*" % (self.values[level], self.win_level)
            self.values[level] = self.SEEDS[level]
        message = "Stand-in server: poll %d, %s won at poll %d" % (self.polls, LEVELS[self.win_level - 1], self.win_at)
        update = "JUPDATE*%.2f*%.2f*%.2f*%.2f*%d*%s*%d*" % (*self.values, self.interval_ms, message, self.polls % 5)
        return win + update


class Handler(http.server.BaseHTTPRequestHandler):
    jackpots = None
    scores = []

    def reply(self, status, body, content_type="text/plain", headers=()):
        data = body.encode("latin-1", "replace")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        query = query_of(self.path)
        if path == "/highscores/jquest5.php":
            self.reply(200, self.jackpots.answer(query))
        elif path == "/vavephp/raddhighscore4.php":
            self.upload(query)
        elif path == "/highscores/highscores.php":
            rows = "".join(
                "<tr><td>%s</td><td>%s</td><td>%s</td></tr>" % tuple(html.escape(v) for v in row) for row in self.scores
            )
            self.reply(200, "<html><body><h1>Best wins</h1><table>" + rows + "</table></body></html>", "text/html")
        else:
            self.reply(404, "No such page on the stand-in server.")

    def upload(self, query):
        expected = "Basic " + base64.b64encode(("%s:%s" % (UPLOAD_USER, UPLOAD_PASSWORD)).encode()).decode()
        if self.headers.get("Authorization") != expected:
            self.reply(401, "Not authorised.", headers=(("WWW-Authenticate", 'Basic realm="scores"'),))
            return
        score = query.get("S", "0")
        player = query.get("N", "?")
        kind = "a bonus feature" if query.get("F") == "1" else "the normal game"
        self.scores.append((player, score, kind))
        checked = "its checksum holds" if query.get("C5", "").startswith("OK") else "its checksum does not hold"
        self.reply(200, "Thank you, %s: your best win of %s credits in %s is entered (%s)." % (player, score, kind, checked))

    def log_message(self, fmt, *args):
        print("%s %s" % (self.address_string(), fmt % args), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8080, help="the port on 127.0.0.1 (default 8080)")
    parser.add_argument("--win-at", type=int, default=6, help="the jackpot poll that brings a win (default 6; 0: none)")
    parser.add_argument("--win-level", type=int, default=2, choices=range(1, 5), help="the level won, 1..4 (default 2)")
    parser.add_argument("--interval", type=int, default=3000, help="milliseconds between polls asked for (default 3000)")
    args = parser.parse_args()
    Handler.jackpots = Jackpots(args.win_at, args.win_level, args.interval)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("Stand-in game server on 127.0.0.1:%d; start the game with /server=localhost:%d" % (args.port, args.port),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
