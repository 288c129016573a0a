// The two engines of phone browsers, behind one small driver each:
// - Chromium through Playwright, as a touch phone (390 x 844 at a device scale of 2);
// - WebKit (the engine of every iPhone browser) as Debian's MiniBrowser, driven by
//   WebKitWebDriver over plain HTTP, on an Xvfb display of its own.
// A driver is one fresh browser profile with one page:
//   goto(url), evaluate(fn, arg) (a promise it returns is awaited), tap(x, y) in CSS pixels,
//   screenshot() -> PNG bytes, resize(width, height), close().
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

import { chromium } from 'playwright-core';

export const phone = { width: 390, height: 844 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function onPath(names, variable, hint) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names)
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  throw new Error(`no ${names[0]} on PATH (${hint}; ${variable} names another)`);
}

// Chromium ------------------------------------------------------------------

export async function launchChromium() {
  const browser = await chromium.launch({
    executablePath: onPath(['chromium', 'chromium-browser', 'google-chrome'], 'TRICKSHOT_CHROMIUM',
      'scripts/setup.sh web browser installs it'),
    // No background traffic: the machine's network is closed.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
  return {
    name: 'chromium',
    async open(pageErrors = []) {
      const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      const page = await context.newPage();
      page.on('pageerror', (error) => pageErrors.push(error.message));
      return {
        page, context,
        goto: (url) => page.goto(url),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        tap: (x, y) => page.touchscreen.tap(x, y),
        screenshot: () => page.screenshot(),
        resize: (width, height) => page.setViewportSize({ width, height }),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// WebKit --------------------------------------------------------------------

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn(onPath(['Xvfb'], 'TRICKSHOT_XVFB', 'scripts/setup.sh installs xvfb'),
      ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    xvfb.stdio[3].on('data', (d) => resolve({ display: `:${String(d).trim()}`, process: xvfb }));
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
}

async function webDriverCall(base, method, where, body) {
  const response = await fetch(base + where, {
    method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
  return answer.value;
}

export async function launchWebKit() {
  const miniBrowser = process.env.TRICKSHOT_MINIBROWSER ||
    ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser']
      .find((f) => fs.existsSync(f));
  if (!miniBrowser) throw new Error('no MiniBrowser (scripts/setup.sh web browser installs webkit2gtk-driver)');
  const driverBinary = onPath(['WebKitWebDriver'], 'TRICKSHOT_WEBKITWEBDRIVER', 'scripts/setup.sh web browser installs it');
  const xvfb = await startXvfb();
  const port = await freePort();
  const driver = spawn(driverBinary, [`--port=${port}`], { env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      await webDriverCall(base, 'GET', '/status');
      break;
    } catch (error) {
      if (i > 100) throw new Error(`WebKitWebDriver did not start: ${error.message}`);
      await sleep(100);
    }
  }
  return {
    name: 'webkit',
    async open(pageErrors = []) {
      // Each session is a browser of its own, with an empty profile of its own.
      const session = await webDriverCall(base, 'POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
      });
      const at = `/session/${session.sessionId}`;
      const call = (method, where, body) => webDriverCall(base, method, at + where, body);
      const d = {
        goto: (url) => call('POST', '/url', { url }),
        async evaluate(fn, arg) {
          const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn})(arguments[0]))
              .then((v) => done({ value: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`;
          const result = await call('POST', '/execute/async', { script, args: [arg === undefined ? null : arg] });
          if (result.error) {
            pageErrors.push(result.error);
            throw new Error(result.error);
          }
          return result.value;
        },
        async tap(x, y) {
          await call('POST', '/actions', {
            actions: [{
              type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
              actions: [{ type: 'pointerMove', duration: 0, x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }],
            }],
          });
        },
        screenshot: async () => Buffer.from(await call('GET', '/screenshot'), 'base64'),
        async resize(width, height) {
          // The window's frame takes a little: size the window until its page is as asked.
          await call('POST', '/window/rect', { width, height });
          for (let i = 0; i < 3; i++) {
            const [w, h] = await d.evaluate(() => [innerWidth, innerHeight]);
            if (w === width && h === height) return;
            const rect = await call('GET', '/window/rect');
            await call('POST', '/window/rect', { width: rect.width + width - w, height: rect.height + height - h });
          }
        },
        async close() {
          await call('DELETE', '').catch(() => {});
        },
      };
      await d.resize(phone.width, phone.height);
      return d;
    },
    async close() {
      driver.kill();
      xvfb.process.kill();
    },
  };
}
