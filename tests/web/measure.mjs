// Prints the web build's figures: transfer sizes (raw, gzip, brotli) by kind and by room,
// start-up times in headless Chromium (cold and cached, with and without 4x CPU throttling),
// the time from a tap to a room's first complete frame, and memory after touring the rooms
// twice. A report, not a test: nothing here passes or fails. What it prints also goes to
// docs/web-figures.md, which the README links, so no figure there is typed by hand.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  enterRoom, launch, openPhone, site, startServer, tap, tour, tourSteps, until,
  waitForOfflineCache,
  waitForScene, writeFigures,
} from './harness.mjs';

const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const gzip = (data) => gzipSync(data, { level: 9 }).length;

const report = [];
const print = console.log;
console.log = (...parts) => {
  print(...parts);
  report.push(parts.join(' '));
};

// --- sizes ---------------------------------------------------------------------------------
// What the server sends: a file's X.gz or X.br copy made at build time, the file itself when it
// has no copy (one that would not save is not made).
const served = (path, suffix, size) => {
  try {
    return statSync(path + suffix).size;
  } catch {
    return size;
  }
};
let raw = 0, gz = 0, br = 0, codeGz = 0;
console.log('site files, as sent (gzip and brotli: the .gz and .br copies the build made)');
console.log('                            raw        gzip      brotli');
for (const f of readdirSync(site).sort()) {
  const path = join(site, f);
  if (!statSync(path).isFile() || /\.(br|gz)$/.test(f)) continue; // the server's copies
  const data = readFileSync(path);
  const [z, b] = [served(path, '.gz', data.length), served(path, '.br', data.length)];
  raw += data.length;
  gz += z;
  br += b;
  if (f === 'tenrooms.js' || f === 'tenrooms.wasm') codeGz += z;
  console.log(`  ${f.padEnd(22)} ${kb(data.length).padStart(11)} ${kb(z).padStart(11)} ` +
              `${kb(b).padStart(11)}`);
}
console.log(`total transfer: ${kb(gz)} gzip, ${kb(br)} brotli (${kb(raw)} raw)`);

// What the packaged assets hold, each kind compressed as one stream by gzip -9 (as it travels
// inside tenrooms.data): its share of the package, not a size that is sent.
const assets = join(site, '..', 'web-assets');
const files = [];
const walk = (dir) => {
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) walk(p);
    else files.push(relative(assets, p));
  }
};
walk(assets);
files.sort();
const streamOf = (list) => Buffer.concat(list.map((f) => readFileSync(join(assets, f))));
const kinds = {
  art: files.filter((f) => f.endsWith('.svg')),
  sound: files.filter((f) => f.endsWith('.sound')),
  'rooms and scenes (json)': files.filter((f) => f.endsWith('.json')),
  font: files.filter((f) => f.endsWith('.ttf')),
};
console.log(`code (.js + .wasm): ${kb(codeGz)} gzip`);
for (const [kind, list] of Object.entries(kinds)) {
  const data = streamOf(list);
  console.log(`${kind}: ${list.length} files, ${kb(data.length)} raw, ${kb(gzip(data))} gzip -9`);
}
// Each main room with its close-ups: its template and its pictures.
const rooms = new Map();
for (const f of files) {
  const m = /^GameScenes\/((?:room\d+|veranda\d|exit|ending|piyo2|back_shelf|water_animation))/.exec(f);
  if (!m) continue;
  const room = m[1];
  if (!rooms.has(room)) rooms.set(room, []);
  rooms.get(room).push(f);
}
console.log('what each room adds (template and pictures, gzip -9 as one stream):');
for (const [room, list] of [...rooms].sort((a, b) => a[0].localeCompare(b[0], 'en', { numeric: true }))) {
  const svgs = list.filter((f) => f.endsWith('.svg')).length;
  console.log(`  ${room.padEnd(16)} ${String(svgs).padStart(3)} pictures ` +
              `${kb(gzip(streamOf(list))).padStart(10)}`);
}

// --- times and memory ----------------------------------------------------------------------
const server = await startServer();
const browser = await launch();
const ms = (t) => `${t.toFixed(0)} ms`;
try {
  for (const rate of [1, 4]) {
    const { context, page } = await openPhone(browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const startUp = async (label) => {
      await waitForScene(page, 'TitleScene', 60000);
      const t = await page.evaluate(() => ({
        first: tenrooms.shownAt('SplashScene'), title: tenrooms.shownAt('TitleScene'),
      }));
      console.log(`${label}, ${rate}x CPU: first frame ${ms(t.first)}, first title frame ` +
                  `${ms(t.title)} after navigation`);
    };
    await page.goto(server.url);
    await startUp('cold');
    await waitForOfflineCache(page);
    await page.reload();
    await startUp('cached');
    await context.close();
  }

  const { context, page } = await openPhone(browser);
  await page.goto(server.url);
  await waitForScene(page, 'TitleScene');
  await enterGame(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const memory = async (label) => {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await until(page, 'no picture pending', () => tenrooms.pictures().pending === 0);
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (n) => metrics.find((m) => m.name === n)?.value ?? 0;
    const { heap, pictures } = await page.evaluate(() => ({
      heap: tenrooms.heapBytes(), pictures: tenrooms.pictures(),
    }));
    console.log(`${label}: wasm heap ${kb(heap)}, JS heap used ${kb(metric('JSHeapUsedSize'))}, ` +
                `${pictures.textures} textures held`);
  };
  await memory('memory in room 1');
  for (const [n, rate] of [['one tour', 1], ['two tours', 4]]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const times = await tour(page);
    const sorted = [...times].sort((a, b) => a - b);
    console.log(`tap at once on arriving to a room's first complete frame, ${rate}x CPU: median ` +
                `${ms(sorted[sorted.length >> 1])}, slowest ${ms(sorted[sorted.length - 1])} ` +
                `(${tourSteps.map(([, room], i) => `${room} ${ms(times[i])}`).join(', ')})`);
    await memory(`memory after ${n} of the rooms`);
  }
  await context.close();

  // Tap to frame after a pause, at three and at one device pixel per CSS pixel: each tap of the
  // walk is made once the room is still and every picture of it and next door is ready, and
  // timed from the finger lifting to the first complete frame of the room it leads to (what
  // tenrooms.place() reports, when the page has issued the frame's drawing) and on to when the
  // software WebGL has drawn it (a one-pixel read right then waits for that).
  console.log('tap after a pause to the next room\'s first complete frame, median of the walk ' +
              'through the rooms (each tap made once the room is still and every picture ready; ' +
              'timed from the finger lifting to the frame issued, and to the frame drawn by the ' +
              'software WebGL, which a one-pixel read at once waits for):');
  for (const scale of [3, 1]) {
    const phone = await openPhone(browser, {
      scale,
      initScript: () => {
        // The game marks each new place's first frame right after issuing it.
        window.glDrawn = {};
        const mark = performance.mark.bind(performance);
        performance.mark = (name, ...rest) => {
          const issued = performance.now();
          if (name.startsWith('tenrooms:GameScene/')) {
            const gl = document.getElementById('canvas').getContext('webgl');
            gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
            window.glDrawn[name.slice(9)] = { issued, drawn: performance.now() };
          }
          return mark(name, ...rest);
        };
      },
    });
    await phone.page.goto(server.url);
    await waitForScene(phone.page, 'TitleScene');
    await enterGame(phone.page);
    const phoneCdp = await phone.context.newCDPSession(phone.page);
    for (const rate of [1, 4]) {
      await phoneCdp.send('Emulation.setCPUThrottlingRate', { rate });
      const issued = [], drawn = [], gl = [];
      for (const [name, room] of tourSteps) {
        await until(phone.page, 'every picture ready', () => tenrooms.pictures().pending === 0);
        await until(phone.page, 'a still frame', () => tenrooms.still());
        const t = await enterRoom(phone.page, name, room);
        const g = await phone.page.evaluate((p) => window.glDrawn[p], `GameScene/${room}`);
        issued.push(t);
        drawn.push(t + (g.drawn - g.issued));
        gl.push(g.drawn - g.issued);
      }
      const med = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
      console.log(`  device scale ${scale}, ${rate}x CPU: issued ${ms(med(issued))}, drawn ` +
                  `${ms(med(drawn))} (slowest ${ms(Math.max(...drawn))}); the software WebGL's ` +
                  `part ${ms(med(gl))}, ${(100 * med(gl) / med(drawn)).toFixed(0)} %`);
    }
    await phone.context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
writeReport();

function writeReport() {
  writeFigures('measure', 'Sizes, start-up, memory and taps', 'tests/web/run --measure',
               'in headless Chromium at a phone\'s size; times depend on the machine. Sizes of ' +
               'the site\'s files are of what the server sends: the .gz (made by zopfli) and .br ' +
               'copies written at build time, or the file itself where it has none', report);
}

// New Game, through the opening, into room 1 with its pictures drawn.
async function enterGame(page) {
  await tap(page, 'NewGameBtn');
  await waitForScene(page, 'OpeningScene');
  await waitForScene(page, 'Opening2Scene');
  await tap(page, 'StartBtn');
  await until(page, 'room 1 with every picture rasterised',
              () => tenrooms.place()?.place === 'GameScene/room1' &&
                    tenrooms.pictures().pending === 0);
}
