// The browser half of scripts/screenshots.sh: the web build (build-web/,
// served by scripts/web-serve.py) in Chromium, through the browser test's
// driver, one fresh profile per screen size. Each screen is reached by its
// runner lines, run in the page through Module._trickshot_run, as the window
// runs them from --script.
//
//   node scripts/web-screenshots.mjs LINES-DIR OUT-DIR WxH...
//
// LINES-DIR holds NAME.scene (the build index) and NAME.txt (the lines) for
// each screen; the pictures are OUT-DIR/chromium-WxH-NAME.png.
import fs from 'node:fs';
import path from 'node:path';

import { launchChromium } from '../tests/web/browsers.mjs';
import { serveSite } from '../tests/web/serve.mjs';
import { Game } from '../tests/web/suite.mjs';

const [linesDir, outDir, ...sizes] = process.argv.slice(2);
if (!linesDir || !outDir || sizes.length === 0) {
  console.error('usage: node scripts/web-screenshots.mjs LINES-DIR OUT-DIR WxH...');
  process.exit(2);
}
const screens = fs.readdirSync(linesDir).filter((f) => f.endsWith('.txt')).map((f) => path.basename(f, '.txt')).sort();

// Runs runner lines in the page, all in one go (no animation frame of the
// page's own between them, as in the window's --script); throws with the
// game's reason for a line it refuses.
const run = (d, lines) => d.evaluate((lines) => {
  for (const line of lines) {
    const why = Module.ccall('trickshot_run', 'string', ['string'], [line]);
    if (why) throw new Error(`${line}: ${why}`);
  }
}, lines);
// Two animation frames: the last frame the lines drew is then on the page.
const settle = (d) => d.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

const kit = await launchChromium();
const server = await serveSite();
let failed = 0;
try {
  for (const size of sizes) {
    const [width, height] = size.split('x').map(Number);
    const d = await kit.open();
    try {
      await d.resize(width, height);
      await new Game(d).open(server.url);
      for (const name of screens) {
        try {
          const scene = fs.readFileSync(path.join(linesDir, `${name}.scene`), 'utf8').trim();
          const lines = fs.readFileSync(path.join(linesDir, `${name}.txt`), 'utf8').split('\n').filter((l) => l.trim());
          await run(d, [`load ${scene}`, ...lines]);
          await settle(d);
          fs.writeFileSync(path.join(outDir, `chromium-${size}-${name}.png`), await d.screenshot());
        } catch (error) {
          failed++;
          console.error(`screenshots: chromium ${size} ${name}: ${error.message}`);
        }
      }
    } finally {
      await d.close();
    }
  }
} finally {
  await kit.close();
  await server.stop();
}
process.exit(failed ? 1 : 0);
