#!/usr/bin/env python3
"""What the web build packs into trickshot.data, made small for the download.

    web-pack.py CONTENT SOURCES FONT OUT

Writes OUT/content (CONTENT with every JSON file minified, every font cut
down and the folder's README left out) and OUT/font.ttf (FONT cut down). Fonts
are cut by Debian's pyftsubset to the characters the game can draw: printable
ASCII and every other character that appears in the content or in the sources
under SOURCES. A cut font of the content is a modified version under its
licence, which keeps the original name for the original: it is renamed
"Trickshot <style>". Each is made in a temporary folder and renamed into place.
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile


FONT_SUFFIXES = ('.ttf', '.otf')


def minify_content(source: pathlib.Path, target: pathlib.Path, chars: str) -> None:
    for path in sorted(source.rglob('*')):
        relative = path.relative_to(source)
        if path.is_dir() or relative == pathlib.Path('README.md'):
            continue
        out = target / relative
        out.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix in FONT_SUFFIXES:
            subset_font(path, chars, out)
            rename_font(out, 'Trickshot')
        elif path.suffix == '.json':
            with open(path, encoding='utf-8') as f:
                document = json.load(f)
            out.write_text(json.dumps(document, ensure_ascii=False, separators=(',', ':')), encoding='utf-8')
        else:
            shutil.copyfile(path, out)


def drawn_characters(folders) -> str:
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for folder in folders:
        for path in folder.rglob('*'):
            if path.suffix in ('.json', '.cpp', '.h', '.txt'):
                chars.update(c for c in path.read_text(encoding='utf-8', errors='ignore') if ord(c) > 0x7f)
    return ''.join(sorted(chars))


def subset_font(font: pathlib.Path, chars: str, target: pathlib.Path) -> None:
    unicodes = ','.join(f'U+{ord(c):04X}' for c in chars)
    # SDL_ttf draws without a shaper: kerning is the only layout it reads;
    # the hinting stays, so the text looks as on the desktop.
    subprocess.run(['pyftsubset', str(font), f'--unicodes={unicodes}', '--layout-features=kern',
                    '--notdef-outline', f'--output-file={target}'], check=True)


def rename_font(path: pathlib.Path, family: str) -> None:
    try:
        from fontTools.ttLib import TTFont  # Debian's python3-fonttools, which pyftsubset comes with
    except ImportError:
        # This python3 is not Debian's (a version manager's): rename in pyftsubset's own interpreter.
        with open(shutil.which('pyftsubset'), encoding='utf-8') as tool:
            interpreter = tool.readline()[2:].split()
        subprocess.run([*interpreter, __file__, '--rename', str(path), family], check=True)
        return
    font = TTFont(str(path))
    names = font['name']
    style = str(names.getDebugName(17) or names.getDebugName(2) or 'Regular')
    full = f'{family} {style}'
    postscript = f'{family}-{style}'.replace(' ', '')
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = family if record.nameID == 16 or style in ('Regular', 'Bold', 'Italic') else full
        elif record.nameID in (3, 4):
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
    if 'CFF ' in font:
        cff = font['CFF '].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        for key in ('FullName', 'FamilyName'):
            if hasattr(top, key):
                setattr(top, key, full if key == 'FullName' else family)
    font.save(str(path))


def replace(folder: pathlib.Path, staging: pathlib.Path) -> None:
    old = folder.with_name(folder.name + '.old')
    shutil.rmtree(old, ignore_errors=True)
    if folder.exists():
        folder.rename(old)
    staging.rename(folder)
    shutil.rmtree(old, ignore_errors=True)


def main() -> int:
    if len(sys.argv) == 4 and sys.argv[1] == '--rename':
        rename_font(pathlib.Path(sys.argv[2]), sys.argv[3])
        return 0
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    content, sources, font, out = (pathlib.Path(a) for a in sys.argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    chars = drawn_characters([content, sources])
    staging = pathlib.Path(tempfile.mkdtemp(dir=out, prefix='.content-'))
    minify_content(content, staging, chars)
    replace(out / 'content', staging)
    font_staging = out / '.font.ttf'
    subset_font(font, chars, font_staging)
    font_staging.replace(out / 'font.ttf')
    return 0


if __name__ == '__main__':
    sys.exit(main())
