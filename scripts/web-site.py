#!/usr/bin/env python3
"""Puts the web build's site together: the folder a web server serves.

    web-site.py TREE WEB SITE

Copies the game (trickshot.js, .wasm, .data from the build tree TREE) and the
page's own files (from WEB) into SITE, and nothing else: the build tree's
files (CMakeCache.txt, compile_commands.json) stay out of what is served.
Then
- names the whole set by its content hash and writes the service worker
  (WEB/sw.js) with that name and the list of files, so that a new build
  replaces the offline copy as one set;
- writes page.js into index.html (one request less before the game's files
  start to download), with each of their sizes for the loading bar;
- writes a Brotli (.br) and a gzip (.gz) copy beside every file that they make
  smaller (Debian's brotli, and pigz's slowest and smallest gzip, which
  browsers take where they take no Brotli: WebKit over plain http), for
  servers that send them as they are.
The site is made in a temporary folder and renamed into place.
"""
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

GAME = ['trickshot.js', 'trickshot.wasm', 'trickshot.data']
PAGE = ['index.html', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
        'icon-maskable-512.png']
COMPRESSED_KINDS = {'.js', '.wasm', '.data', '.html', '.webmanifest', '.svg'}


def compress(path: pathlib.Path) -> None:
    size = path.stat().st_size
    for suffix, command in (('.br', ['brotli', '-q', '11', '-f', '-o']), ('.gz', None)):
        out = path.with_name(path.name + suffix)
        if command:
            subprocess.run(command + [str(out), str(path)], check=True)
        else:
            with open(out, 'wb') as f:
                subprocess.run(['pigz', '-11', '-n', '-c', str(path)], check=True, stdout=f)
        if out.stat().st_size >= size:
            out.unlink()


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    tree, web, site = (pathlib.Path(a).resolve() for a in sys.argv[1:])
    site.parent.mkdir(parents=True, exist_ok=True)
    staging = pathlib.Path(tempfile.mkdtemp(dir=site.parent, prefix=f'.{site.name}-'))
    staging.chmod(0o755)
    for name in GAME:
        shutil.copyfile(tree / name, staging / name)
    for name in PAGE:
        shutil.copyfile(web / name, staging / name)

    sizes = {name: (staging / name).stat().st_size for name in GAME}
    script = (web / 'page.js').read_text().replace('{/*SIZES*/}', json.dumps(sizes))
    index = staging / 'index.html'
    tag = '<script src="page.js"></script>'
    assert tag in index.read_text(), f'{tag} is not in index.html'
    index.write_text(index.read_text().replace(tag, '<script>\n' + script + '</script>'))

    files = GAME + PAGE
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (staging / name).read_bytes())
    version = digest.hexdigest()[:16]
    # The page itself is cached under the folder's own address ('./').
    listed = ['./' if name == 'index.html' else name for name in files]
    worker = (web / 'sw.js').read_text()
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace("['@FILES@']", json.dumps(listed))
    (staging / 'sw.js').write_text(worker)

    for path in staging.iterdir():
        if path.suffix in COMPRESSED_KINDS and path.name != 'sw.js':
            compress(path)

    old = site.with_name(f'.{site.name}.old')
    shutil.rmtree(old, ignore_errors=True)
    if site.exists():
        site.rename(old)
    staging.rename(site)
    shutil.rmtree(old, ignore_errors=True)
    print(version)
    return 0


if __name__ == '__main__':
    sys.exit(main())
