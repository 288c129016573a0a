#!/usr/bin/env python3
"""Serves the web build's site folder, as a real server should.

    web-serve.py SITE [--host H] [--port N]    (--port 0: any free port)

- only the files of SITE itself (no sub-folders, no hidden files): anything
  else is 404;
- a file's Brotli or gzip copy (NAME.br, NAME.gz, written by web-site.py) when
  the browser accepts it, with Content-Encoding and Vary: Accept-Encoding;
- the right Content-Type (application/wasm for the game's code, which the
  browser needs to compile it while it downloads);
- Cache-Control: no-cache and an ETag: the names stay the same from one build
  to the next, so the browser asks each time and gets 304 when nothing changed.
Prints "serving SITE at http://HOST:PORT/" once it listens.
"""
import argparse
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
    '.png': 'image/png',
}
ENCODINGS = [('br', '.br'), ('gzip', '.gz')]


def accepted(header: str) -> set:
    names = set()
    for part in header.split(','):
        name, _, params = part.strip().partition(';')
        if params.strip().replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000'):
            continue
        names.add(name.strip().lower())
    return names


class Handler(http.server.BaseHTTPRequestHandler):
    site = '.'
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):  # quiet: a game's page makes many requests
        pass

    def do_HEAD(self):
        self.respond(body=False)

    def do_GET(self):
        self.respond(body=True)

    def not_found(self):
        self.send_response(404)
        self.send_header('Content-Type', 'text/plain; charset=utf-8')
        self.send_header('Content-Length', '10')
        self.end_headers()
        if self.command != 'HEAD':
            self.wfile.write(b'not found\n')

    def respond(self, body: bool):
        name = self.path.split('?', 1)[0].split('#', 1)[0]
        name = 'index.html' if name == '/' else name[1:] if name.startswith('/') else ''
        kind = os.path.splitext(name)[1]
        if not name or '/' in name or '\\' in name or name.startswith('.') or kind not in TYPES:
            return self.not_found()
        path = os.path.join(self.site, name)
        if not os.path.isfile(path):
            return self.not_found()
        encoding = None
        wanted = accepted(self.headers.get('Accept-Encoding', ''))
        for coding, suffix in ENCODINGS:
            if coding in wanted and os.path.isfile(path + suffix):
                encoding, path = coding, path + suffix
                break
        st = os.stat(path)
        etag = f'"{st.st_mtime_ns:x}-{st.st_size:x}"'
        headers = [('Content-Type', TYPES[kind]), ('Cache-Control', 'no-cache'), ('ETag', etag),
                   ('Vary', 'Accept-Encoding')]
        if encoding:
            headers.append(('Content-Encoding', encoding))
        if etag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            for key, value in headers:
                self.send_header(key, value)
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        for key, value in headers:
            self.send_header(key, value)
        self.send_header('Content-Length', str(st.st_size))
        self.end_headers()
        if body:
            with open(path, 'rb') as f:
                try:
                    while chunk := f.read(1 << 16):
                        self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass


def main() -> int:
    parser = argparse.ArgumentParser(description='Serves the web build.')
    parser.add_argument('site')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    Handler.site = os.path.abspath(args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    print(f'serving {args.site} at http://{args.host}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
