// The page as a phone shows it before and around the game: the loading card, the card for a
// phone held sideways, the note when storage refuses, the press under a finger, an idle page
// that draws nothing, and files sent compressed.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PNG } from 'pngjs';
import {
  animationFrames, newContext, openPhone, phone, sharedSession, tap, until, waitForScene,
  waitForTicks,
} from './harness.mjs';

const shared = sharedSession();

// From a fresh save: the title, New Game, the opening, the start screen, room 1.
async function newGame(page) {
  await page.goto(shared.server.url);
  await waitForScene(page, 'TitleScene');
  await tap(page, 'NewGameBtn');
  await waitForScene(page, 'Opening2Scene');
  await tap(page, 'StartBtn');
  await waitForScene(page, 'GameScene');
}

// An init script: pictures whose SVG holds `marker` (every one for '') are not loaded until
// window.releasePictures(), as a starved machine holds them back for long.
function holdPictures(marker) {
  const src = Object.getOwnPropertyDescriptor(HTMLImageElement.prototype, 'src');
  const held = [];
  let holding = true;
  window.releasePictures = () => { holding = false; held.splice(0).forEach((load) => load()); };
  Object.defineProperty(HTMLImageElement.prototype, 'src', {
    configurable: true,
    get() { return src.get.call(this); },
    set(url) {
      const svg = decodeURIComponent(String(url).slice(String(url).indexOf(',') + 1));
      if (holding && svg.includes(marker)) held.push(() => src.set.call(this, url));
      else src.set.call(this, url);
    },
  });
}

const words = {
  'en-US': { loading: 'Getting the house ready…', turn: 'Turn your phone upright to play',
             storage: /will not save the game/ },
  'ja-JP': { loading: '家の準備をしています…', turn: 'スマートフォンを縦にしてください',
             storage: /保存できません/ },
};

async function openIn(locale, options = {}) {
  const context = await newContext(shared.browser, { ...phone, locale, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
  return { context, page, errors };
}

describe('before the game', () => {
  for (const locale of Object.keys(words)) {
    test(`${locale}: the first paint is the game's own card, in the player's language`, async () => {
      const { context, page } = await openIn(locale);
      // The program never arrives, so the card stays as a slow network would show it.
      await page.route('**/tenrooms.wasm', () => {});
      await page.goto(shared.server.url);
      const card = await page.evaluate(() => ({
        text: document.body.innerText,
        background: getComputedStyle(document.getElementById('loading')).backgroundColor,
        page: getComputedStyle(document.body).backgroundColor,
        logo: !!document.querySelector('#loading svg'),
        lang: document.documentElement.lang,
      }));
      assert.match(card.text, new RegExp(words[locale].loading));
      assert.doesNotMatch(card.text, /Downloading|Running|Loading/);
      assert.equal(card.background, 'rgb(243, 230, 207)', 'the splash backdrop, not black');
      assert.equal(card.page, 'rgb(243, 230, 207)');
      assert.ok(card.logo);
      assert.equal(card.lang, locale.slice(0, 2));
      await context.close();
    });
  }

  test('a phone held sideways is asked to turn; upright, the card stays away', async () => {
    const cases = [
      { viewport: { width: 844, height: 390 }, shown: true },
      { viewport: { width: 390, height: 844 }, shown: false },
    ];
    for (const c of cases) {
      const { context, page } = await openIn('ja-JP', { viewport: c.viewport });
      await page.goto(shared.server.url);
      const turn = await page.evaluate(() => {
        const el = document.getElementById('turn');
        return { display: getComputedStyle(el).display, text: el.innerText.trim() };
      });
      assert.equal(turn.display !== 'none', c.shown, JSON.stringify({ ...c, turn }));
      if (c.shown) assert.equal(turn.text, words['ja-JP'].turn);
      await context.close();
    }
    const manifest = await (await fetch(`${shared.server.url}manifest.webmanifest`)).json();
    assert.equal(manifest.orientation, 'portrait');
  });

  test('the program and the data come compressed', async () => {
    const { context, page } = await openIn('en-US');
    const encodings = {};
    page.on('response', async (r) => {
      const name = new URL(r.url()).pathname.split('/').pop() || 'index.html';
      encodings[name] = (await r.allHeaders())['content-encoding'] || null;
    });
    await page.goto(shared.server.url);
    await waitForScene(page, 'SplashScene');
    for (const f of ['index.html', 'tenrooms.js', 'tenrooms.wasm', 'tenrooms.data'])
      assert.equal(encodings[f], 'br', `${f}: ${JSON.stringify(encodings)}`);
    await context.close();
  });
});

describe('storage that refuses writes', () => {
  for (const locale of Object.keys(words)) {
    test(`${locale}: the player is told on the page, once`, async () => {
      const { context, page, errors } = await openIn(locale);
      await context.addInitScript(() => {
        Storage.prototype.setItem = function () {
          throw new DOMException('the quota is used up', 'QuotaExceededError');
        };
        window.notesShown = [];
        new MutationObserver((changes) => {
          for (const c of changes)
            for (const n of c.addedNodes)
              if (n.classList && n.classList.contains('note')) window.notesShown.push(n.innerText);
        }).observe(document, { childList: true, subtree: true });
      });
      await newGame(page);
      await tap(page, 'table');
      await until(page, 'room1_table', () => tenrooms.state().room === 'room1_table');
      const notes = await page.evaluate(() => window.notesShown);
      assert.equal(notes.length, 1, JSON.stringify(notes));
      assert.match(notes[0], words[locale].storage);
      assert.equal(errors.filter((e) => /could not save/.test(e)).length, 1, errors.join('\n'));
      await context.close();
    });
  }
});

describe('under a finger', () => {
  test('a finger down shows the press before it lifts; the tap then changes scene', async () => {
    const { context, page, log } = await openPhone(shared.browser);
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    await until(page, 'a still, complete frame', () => tenrooms.still());
    const button = await page.evaluate(() => tenrooms.rect('NewGameBtn'));
    const drawn = await page.evaluate(() => tenrooms.drawn());
    const cdp = await context.newCDPSession(page);
    const point = [{ x: button.clientX, y: button.clientY }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    // The press and its ripple are drawn while the finger is still down.
    await until(page, 'a frame drawn while the finger is down', (d) => tenrooms.drawn() > d, drawn,
                { polling: 'raf' });
    assert.equal(await page.evaluate(() => tenrooms.scene()), 'TitleScene');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForScene(page, 'OpeningScene');
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('a tap while the frame waits for its pictures is dropped, and the page says so', async () => {
    // Every picture is held back from the start, as a starved machine holds it back for long.
    const { context, page, log } = await openPhone(shared.browser,
                                                   { initScript: holdPictures, initArg: '' });
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    assert.equal(await page.evaluate(() => tenrooms.takesTaps()), false);
    const button = await page.evaluate(() => tenrooms.rect('NewGameBtn'));
    await page.touchscreen.tap(button.clientX, button.clientY);
    await waitForTicks(page, 3);
    await animationFrames(page, 3);
    assert.equal(await page.evaluate(() => tenrooms.scene()), 'TitleScene', 'the tap was dropped');
    await page.evaluate(() => window.releasePictures());
    await tap(page, 'NewGameBtn'); // waits until the page takes taps
    await waitForScene(page, 'OpeningScene');
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('a finger that went down on the frame on screen is answered, though its press waits',
       async () => {
    // The ripple's picture is held back: the press's frame waits for it, and the tap that
    // follows must not be taken for one on a frame the player cannot see.
    const { context, page, log } = await openPhone(shared.browser, {
      initScript: holdPictures, initArg: 'stroke-opacity="0.3" stroke-width="22"',
    });
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    await until(page, 'the title taking taps', () => tenrooms.takesTaps());
    const button = await page.evaluate(() => tenrooms.rect('NewGameBtn'));
    const cdp = await context.newCDPSession(page);
    const point = [{ x: button.clientX, y: button.clientY }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    assert.equal(await page.evaluate(() => tenrooms.takesTaps()), false,
                 'the press waits for the ripple');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForScene(page, 'OpeningScene');
    await page.evaluate(() => window.releasePictures());
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('the page may be zoomed; the canvas keeps its own touches', async () => {
    const { context, page } = await openPhone(shared.browser);
    await page.route('**/tenrooms.wasm', () => {});
    await page.goto(shared.server.url);
    const seen = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name=viewport]').content,
      touch: getComputedStyle(document.getElementById('canvas')).touchAction,
    }));
    assert.doesNotMatch(seen.viewport, /maximum-scale|user-scalable/);
    assert.equal(seen.touch, 'none');
    await context.close();
  });

  test('a room that stands still sleeps: no frame drawn or asked for, its clock on time',
       async () => {
    const { context, page, log } = await openPhone(shared.browser, {
      // Counts the page's animation-frame callbacks.
      initScript: () => {
        window.rafCalls = 0;
        const ask = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (cb) => ask((t) => { ++window.rafCalls; cb(t); });
      },
    });
    await newGame(page);
    await until(page, 'a still, complete frame', () => tenrooms.still(), null, { polling: 100 });
    await until(page, 'every picture ready', () => tenrooms.pictures().pending === 0, null,
                { polling: 100 });
    const before = await page.evaluate(() => ({
      drawn: tenrooms.drawn(), frames: tenrooms.frames(), time: tenrooms.time(),
      raf: window.rafCalls, at: performance.now(),
    }));
    // Ten seconds of the game's ticks with the page left alone: the game goes on ticking, the
    // canvas is not drawn, and the page asks for no animation frame.
    await until(page, 'a hundred more ticks of the game', (f) => tenrooms.frames() >= f + 100,
                before.frames, { polling: 250 });
    const after = await page.evaluate(() => ({
      drawn: tenrooms.drawn(), time: tenrooms.time(), raf: window.rafCalls, at: performance.now(),
    }));
    assert.equal(after.drawn, before.drawn);
    assert.equal(after.raf - before.raf, 0, 'animation frames asked for by an idle page');
    // Timers in the game (a close-up's wait, the hint button's) run on its clock, which keeps
    // up with the page's.
    const wall = (after.at - before.at) / 1000;
    assert.ok(after.time - before.time >= wall * 0.9, JSON.stringify({ before, after }));
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('a wide window', () => {
  test("the title's backdrop and water reach the window's edges, with no step", async () => {
    const { context, page, errors } = await openIn('en-US', {
      viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false,
      hasTouch: false,
    });
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    await until(page, 'a still, complete frame', () => tenrooms.still());
    const shot = PNG.sync.read(await page.screenshot({ scale: 'css' }));
    // The 9:16 picture is 450 CSS pixels wide in the middle; the window's edge column and the
    // picture's own edge column show the same colours, row by row.
    const left = Math.ceil((1280 - 800 * 9 / 16) / 2) + 2;
    const at = (x, y) => {
      const i = (y * shot.width + x) * 4;
      return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
    };
    let steps = 0;
    for (let y = 0; y < shot.height; ++y) {
      const [a, b] = [at(2, y), at(left, y)];
      if (a.some((v, c) => Math.abs(v - b[c]) > 40)) ++steps;
    }
    assert.ok(steps < shot.height * 0.03, `${steps} of ${shot.height} rows differ at the edge`);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
