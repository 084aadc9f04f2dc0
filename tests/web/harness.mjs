// Shared pieces of the browser tests: the local server, Debian's Chromium at a phone's
// viewport, the page's read-only test hook, and image comparison.
import { spawn, execFileSync } from 'node:child_process';
import { createServer, connect } from 'node:net';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

export const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');
export const site = process.env.TENROOMS_WEB_SITE || join(root, 'build', 'web', 'site');
/// Screenshots of a run, for a look when a comparison fails.
export const testOutput = join(site, '..', 'test-output');

/// A phone in portrait: the size of a common handset, three device pixels per CSS pixel.
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export function chromiumPath() {
  if (process.env.TENROOMS_CHROMIUM) return process.env.TENROOMS_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('Chromium is missing: run scripts/setup, or set TENROOMS_CHROMIUM');
  }
}

/// Serves the built site on a free port of localhost; resolves to { url, stop }.
export async function startServer() {
  if (!existsSync(join(site, 'tenrooms.wasm')))
    throw new Error(`no web build in ${site}: run tests/web/run`);
  const server = spawn('python3', [join(root, 'app', 'web', 'serve.py'), site, '0', '-q'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const line = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: server.stdout });
    lines.once('line', resolve);
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url: line.trim(), stop: () => server.kill() };
}

/// The server behind a proxy that counts what crosses it: `traffic.bytes` sent to the browser
/// (headers included) and `traffic.paths`, the path of each request in order. Resolves to
/// { url, stop, traffic }.
export async function startCountingServer() {
  const inner = await startServer();
  const { port } = new URL(inner.url);
  const traffic = { bytes: 0, paths: [] };
  const sockets = new Set();
  const proxy = createServer((client) => {
    const upstream = connect(+port, '127.0.0.1');
    sockets.add(client).add(upstream);
    let asked = '';
    client.on('data', (d) => {
      // Requests carry no body here: each starts a line "GET /path HTTP/1.1".
      asked += d.toString('latin1');
      for (let m; (m = /^(\w+) (\S+) HTTP\/[\d.]+\r\n[\s\S]*?\r\n\r\n/.exec(asked));) {
        traffic.paths.push(m[2]);
        asked = asked.slice(m[0].length);
      }
    });
    upstream.on('data', (d) => { traffic.bytes += d.length; });
    client.pipe(upstream).pipe(client);
    const close = () => { client.destroy(); upstream.destroy(); };
    client.on('error', close).on('close', close);
    upstream.on('error', close).on('close', close);
  });
  await new Promise((done) => proxy.listen(0, '127.0.0.1', done));
  return {
    url: `http://localhost:${proxy.address().port}/`,
    traffic,
    stop: () => {
      for (const s of sockets) s.destroy();
      proxy.close();
      inner.stop();
    },
  };
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
}

/// The server and the browser the tests of one file share: started before its first test and
/// stopped after its last. Each file has its own, so that files can run side by side.
export function sharedSession() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

/// A fresh browser context whose every step (a navigation, a screenshot, a tap) waits as long as
/// the tests' own waits do: on a busy machine a screenshot of a phone-sized page can take longer
/// than Playwright's default of 30 s.
export async function newContext(browser, options) {
  const context = await browser.newContext(options);
  context.setDefaultTimeout(patience);
  context.setDefaultNavigationTimeout(patience);
  return context;
}

/// A fresh phone context and page; `log` collects console errors and uncaught page errors.
/// `still` asks for reduced motion, so that no fade or ripple is caught in a compared picture.
/// `scale` gives another number of device pixels per CSS pixel.
export async function openPhone(browser, { initScript, initArg, still = false, scale } = {}) {
  const options = { ...phone, ...(scale ? { deviceScaleFactor: scale } : {}) };
  const context = await newContext(browser, still ? { ...options, reducedMotion: 'reduce' } : options);
  if (initScript) await context.addInitScript(initScript, initArg);
  const page = await context.newPage();
  const log = { errors: [], lines: [] };
  page.on('console', (m) => {
    log.lines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(`uncaught: ${e.message}`));
  return { context, page, log };
}

/// How long a test waits for something the game reports before it fails. Generous: a busy
/// machine with two cores makes the page many times slower than a quiet one, and a wait that
/// is met returns at once.
export const patience = 120000;

/// What the game reports about itself, for a failure message.
async function seen(page) {
  return page.evaluate(() => {
    if (!window.tenrooms) return '(no test hook on the page)';
    const t = window.tenrooms;
    return JSON.stringify({ scene: t.scene(), place: t.place()?.place ?? null, state: t.state(),
                            pictures: t.pictures(), frames: t.frames(), drawn: t.drawn(),
                            still: t.still() });
  }).catch((e) => `(the page did not answer: ${e.message})`);
}

/// Waits until `predicate(arg)` holds in the page; on timeout the error names `what` was
/// awaited and what the game reported then.
export async function until(page, what, predicate, arg, { timeout = patience, polling = 50 } = {}) {
  try {
    return await page.waitForFunction(predicate, arg, { timeout, polling });
  } catch (e) {
    if (!/Timeout/i.test(e.message)) throw e;
    throw new Error(`waited ${timeout} ms for ${what}; the game reports ${await seen(page)}`);
  }
}

export async function waitForScene(page, name, timeout = patience) {
  await until(page, `scene ${name}`,
              (n) => window.tenrooms && window.tenrooms.scene() === n, name, { timeout });
  // One more frame, so the scene is on screen and its Starts have run.
  const f = await page.evaluate(() => tenrooms.frames());
  await until(page, `a game frame after ${name} began`, (f0) => tenrooms.frames() > f0, f,
              { polling: 20 });
}

/// Waits until the screen shows the game as it stands: nothing fading or moving, every picture
/// rasterised and drawn.
export async function waitForStill(page) {
  await until(page, 'a still, complete frame', () => tenrooms.still(), null, { polling: 'raf' });
}

/// Waits until the game has ticked `n` more frames.
export async function waitForTicks(page, n) {
  const f = await page.evaluate(() => tenrooms.frames());
  await until(page, `${n} more game frames`, ([f0, k]) => tenrooms.frames() >= f0 + k, [f, n],
              { polling: 20 });
}

/// Waits until the browser has run `n` animation frames: the page's own clock, which slows
/// down with the machine just as the game does.
export async function animationFrames(page, n) {
  await page.evaluate((k) => new Promise((done) => {
    let left = k;
    const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

/// Waits until the service worker is ready and has filled its cache with the site's files.
export async function waitForOfflineCache(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(page, 'the service worker to cache the site', async () => {
    const keys = await caches.keys();
    // The page, the program, its data and the manifest.
    for (const k of keys) if ((await (await caches.open(k)).keys()).length >= 5) return true;
    return false;
  }, null, { polling: 100 });
}

/// Taps the centre of a shown object with a finger, where the page shows it, once the page takes
/// taps: a tap while the frame on screen waits for its pictures (as a busy machine makes it wait
/// for long) is dropped, and the step would wait for its answer in vain.
export async function tap(page, name, timeout = patience) {
  const handle = await until(page, `a shown object ${name} to tap, and a page that takes taps`,
                             (n) => window.tenrooms && tenrooms.takesTaps() && tenrooms.rect(n),
                             name, { timeout });
  const rect = await handle.jsonValue();
  await page.touchscreen.tap(rect.clientX, rect.clientY);
  return rect;
}

/// From a fresh save at `url`: splash, title, New Game, the opening, the start screen, the game.
export async function playIntoGame(page, url) {
  await page.goto(url);
  await waitForScene(page, 'TitleScene');
  // No sound context before a tap (making it would hold up the start, and no browser lets it
  // sound before one); the first tap must make it and leave it running.
  assert.equal(await page.evaluate(() => tenrooms.audio()), 'none');
  await tap(page, 'NewGameBtn');
  await waitForScene(page, 'OpeningScene');
  await waitForScene(page, 'Opening2Scene');
  await tap(page, 'StartBtn');
  await waitForScene(page, 'GameScene');
}

/// Fraction of pixels of two same-sized PNGs that differ by more than `threshold` in a channel.
export function differingFraction(pngA, pngB, threshold = 40) {
  const a = PNG.sync.read(pngA);
  const b = PNG.sync.read(pngB);
  if (a.width !== b.width || a.height !== b.height)
    return { fraction: 1, reason: `size ${a.width}x${a.height} vs ${b.width}x${b.height}` };
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(a.data[i + c] - b.data[i + c]) > threshold) {
        ++differing;
        break;
      }
    }
  }
  return { fraction: differing / (a.width * a.height), reason: '' };
}

export function readReference(name) {
  const file = join(here, 'reference', name);
  return existsSync(file) ? readFileSync(file) : null;
}

/// Compares a screenshot with tests/web/reference/NAME within the title's tolerance; writes it to
/// OUTPUT_DIR/NAME for a look, and becomes the reference when there is none yet or
/// TENROOMS_UPDATE_REFERENCE is set. Resolves to a failure message, or null when it matches.
export function compareWithReference(shot, name, outputDir) {
  mkdirSync(outputDir, { recursive: true });
  writeFileSync(join(outputDir, name), shot);
  const reference = readReference(name);
  if (process.env.TENROOMS_UPDATE_REFERENCE || !reference) {
    mkdirSync(join(here, 'reference'), { recursive: true });
    writeFileSync(join(here, 'reference', name), shot);
    return process.env.TENROOMS_UPDATE_REFERENCE ? null
      : `no reference yet: wrote tests/web/reference/${name}; check it and commit it`;
  }
  const { fraction, reason } = differingFraction(shot, reference);
  return fraction < 0.02 ? null
    : `${name}: ${(fraction * 100).toFixed(2)}% of pixels differ ${reason} (this run: ` +
      `${join(outputDir, name)}; TENROOMS_UPDATE_REFERENCE=1 keeps it)`;
}

/// A walk through every room a new game can reach without solving anything, back to room 1:
/// [the object tapped, the room it leads to].
export const tourSteps = [
  ['table', 'room1_table'], ['ArrowLeft', 'room1'], ['ArrowRight', 'room2'],
  ['shelf1', 'room2_shelf1'], ['ArrowRight', 'room2_shelf2'], ['ArrowLeft', 'room2'],
  ['ArrowRight', 'room3'], ['cabinet', 'room3_un'], ['ArrowLeft', 'room3'],
  ['ArrowRight', 'room4'], ['lamp1', 'room4_lamp'], ['ArrowLeft', 'room4'],
  ['ArrowLeft', 'room3'], ['ArrowLeft', 'room2'], ['ArrowLeft', 'room1'],
];

/// Taps `name` and waits for the first frame of `room` (a frame is drawn only once all its
/// pictures are); resolves to the milliseconds from the tap to that frame.
export async function enterRoom(page, name, room, timeout = patience) {
  await page.evaluate(() => {
    window.lastTapAt = null;
    if (!window.tapWatched) {
      window.tapWatched = true;
      window.addEventListener('touchend', () => { window.lastTapAt = performance.now(); }, true);
    }
  });
  await tap(page, name);
  const place = `GameScene/${room}`;
  await until(page, `the first frame of ${place} after tapping ${name}`, (p) => {
    const shown = tenrooms.place();
    return shown && shown.place === p && window.lastTapAt !== null && shown.at >= window.lastTapAt;
  }, place, { timeout, polling: 'raf' });
  return page.evaluate(() => tenrooms.place().at - window.lastTapAt);
}

/// Walks the tour; resolves to the milliseconds from each tap to its room's first frame.
export async function tour(page) {
  const times = [];
  for (const [name, room] of tourSteps) times.push(await enterRoom(page, name, room));
  return times;
}

/// Writes the figures of one report (`name`: "measure", "lighthouse") into docs/web-figures.md
/// under `heading`, after a line saying which command wrote them at which commit, in place of
/// that report's earlier figures; the other reports' figures stay.
export function writeFigures(name, heading, command, note, lines) {
  const file = join(root, 'docs', 'web-figures.md');
  const commit = execFileSync('git', ['rev-parse', '--short', 'HEAD'], { cwd: root,
                                                                      encoding: 'utf8' }).trim();
  const block = `<!-- ${name} -->\n## ${heading}\n\nWritten by \`${command}\` at commit ${commit}` +
    `${note ? `; ${note}.` : '.'}\n\n\`\`\`\n${lines.join('\n')}\n\`\`\`\n<!-- /${name} -->\n`;
  let text = existsSync(file) ? readFileSync(file, 'utf8') : '';
  // A file without reports' sections is from before there were several: it starts afresh.
  if (!text.startsWith('# ') || !/<!-- \w+ -->/.test(text)) text = '# Figures of the web build\n\n';
  const at = new RegExp(`<!-- ${name} -->[\\s\\S]*?<!-- /${name} -->\\n`);
  text = at.test(text) ? text.replace(at, () => block) : `${text.trimEnd()}\n\n${block}`;
  writeFileSync(file, text);
  console.log(`${name}: wrote docs/web-figures.md`);
}
