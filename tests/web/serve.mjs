// The servers of the browser tests: the game's own (scripts/web-serve.py, as
// `./play --web` runs it) on a free loopback port, and a slow phone network in
// front of it for cold loads.
import { spawn } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.join(root, 'build-web');

// Starts scripts/web-serve.py on build-web/; resolves to { url, port, stop() }.
export function serveSite(port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'scripts/web-serve.py'), site, '--port', String(port)],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(/at (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (found) resolve({ url: found[1], port: Number(found[2]), stop: () => stopChild(child) });
    });
    child.on('exit', (code) => reject(new Error(`scripts/web-serve.py exited with ${code}: ${out}`)));
  });
}

function stopChild(child) {
  if (child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.removeAllListeners('exit');
    child.on('exit', () => resolve());
    child.kill();
  });
}

// A slow phone network between the browser and a server on `port`: every
// byte to the browser shares one line of `bitsPerSecond`, and each direction
// adds half of `roundTripMs`, as does opening a connection. Counts the bytes
// it carries (both ways, headers included: what the phone would pay for).
export function slowNetwork(port, { bitsPerSecond = 1.6e6, roundTripMs = 150 } = {}) {
  const bytesPerMs = bitsPerSecond / 8 / 1000;
  const oneWay = roundTripMs / 2;
  let lineFreeAt = 0, lastByteAt = 0;
  const counts = { down: 0, up: 0 };
  const sockets = new Set();
  const server = net.createServer((client) => {
    const upstream = net.connect(port, '127.0.0.1');
    sockets.add(client).add(upstream);
    client.pause();
    setTimeout(() => client.resume(), roundTripMs);  // the connection's own round trip
    client.on('data', (chunk) => {
      counts.up += chunk.length;
      lastByteAt = performance.now();
      setTimeout(() => upstream.write(chunk), oneWay);
    });
    upstream.on('data', (chunk) => {
      counts.down += chunk.length;
      const now = performance.now();
      lastByteAt = now;
      const sendAt = Math.max(now + oneWay, lineFreeAt);
      lineFreeAt = sendAt + chunk.length / bytesPerMs;
      setTimeout(() => client.writable && client.write(chunk), lineFreeAt - now);
    });
    const close = () => { client.destroy(); upstream.destroy(); sockets.delete(client); sockets.delete(upstream); };
    client.on('close', () => setTimeout(close, oneWay));
    upstream.on('close', () => setTimeout(close, Math.max(0, lineFreeAt - performance.now()) + oneWay));
    client.on('error', close);
    upstream.on('error', close);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    counts,
    reset() { counts.down = 0; counts.up = 0; },
    // Resolves once the line has carried everything it was given and no byte
    // has moved for `quietMs`: a browser that was closed may still be sending
    // (WebKit's offline copy goes on downloading after its session ends), and
    // its bytes must neither count for the next load nor hold up its line.
    async settled({ quietMs = 1000, seconds = 60 } = {}) {
      const end = performance.now() + seconds * 1000;
      for (;;) {
        const now = performance.now();
        if (now >= lineFreeAt && now - lastByteAt >= quietMs) return;
        if (now > end) throw new Error(`the slow network still busy after ${seconds} s`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    },
    stop() {
      for (const s of sockets) s.destroy();
      return new Promise((done) => server.close(() => done()));
    },
  })));
}
