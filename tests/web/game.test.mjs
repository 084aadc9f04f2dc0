// The web build in Chromium at a phone's viewport, played with touch taps.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  animationFrames, compareWithReference, differingFraction, enterRoom, here, launch, openPhone,
  readReference, site, startServer, tap, tour, until, waitForOfflineCache, waitForScene,
  waitForStill, waitForTicks,
} from './harness.mjs';

// Screenshots of this run, for a look when a comparison fails.
const output = join(site, '..', 'test-output');
let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// What the browser does when the page goes to the background (or comes back).
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState',
                          { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// From a fresh save: splash, title, New Game, the opening, the start screen, the game.
async function playIntoGame(page) {
  await page.goto(server.url);
  await waitForScene(page, 'TitleScene');
  // Whether sound may start before a tap is the browser's choice (it depends on how much the
  // site has been used); either way a sound context exists and the first tap must leave it running.
  assert.ok(['suspended', 'running'].includes(await page.evaluate(() => tenrooms.audio())));
  await tap(page, 'NewGameBtn');
  await waitForScene(page, 'OpeningScene');
  await waitForScene(page, 'Opening2Scene');
  await tap(page, 'StartBtn');
  await waitForScene(page, 'GameScene');
}

describe('the page on a phone', () => {
  test('loads without a console error, fills the screen sharply and does not scroll', async () => {
    const { context, page, log } = await openPhone(browser);
    await page.goto(server.url);
    await waitForScene(page, 'SplashScene');
    await waitForScene(page, 'TitleScene');
    const view = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const style = getComputedStyle(document.body);
      return {
        box: [box.left, box.top, box.width, box.height],
        buffer: [canvas.width, canvas.height],
        inner: [innerWidth, innerHeight],
        scrollable: document.scrollingElement.scrollHeight > innerHeight,
        touchAction: getComputedStyle(canvas).touchAction,
        userSelect: style.userSelect || style.webkitUserSelect,
        loadingNote: !!document.getElementById('loading'),
      };
    });
    assert.deepEqual(view.box, [0, 0, 390, 844]);
    assert.deepEqual(view.buffer, [1170, 2532], 'one buffer pixel per device pixel');
    assert.equal(view.scrollable, false);
    assert.equal(view.touchAction, 'none');
    assert.equal(view.userSelect, 'none');
    assert.equal(view.loadingNote, false, 'the loading note goes with the first frame');
    // The 9:16 canvas is letterboxed: a title button's centre maps inside the page.
    const button = await page.evaluate(() => tenrooms.rect('NewGameBtn'));
    assert.ok(button.clientX > 0 && button.clientX < 390 && button.clientY > 0 &&
              button.clientY < 844, JSON.stringify(button));
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('the title screen looks as it should', async () => {
    const { context, page, log } = await openPhone(browser, { still: true });
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await waitForStill(page);
    const shot = await page.screenshot({ scale: 'css' });
    mkdirSync(output, { recursive: true });
    writeFileSync(join(output, 'title.png'), shot);
    const reference = readReference('title.png');
    if (process.env.TENROOMS_UPDATE_REFERENCE || !reference) {
      mkdirSync(join(here, 'reference'), { recursive: true });
      writeFileSync(join(here, 'reference', 'title.png'), shot);
      assert.ok(process.env.TENROOMS_UPDATE_REFERENCE,
                'no reference yet: wrote tests/web/reference/title.png; check it and commit it');
    } else {
      const { fraction, reason } = differingFraction(shot, reference);
      assert.ok(fraction < 0.02, `${(fraction * 100).toFixed(2)}% of pixels differ ${reason}` +
                ` (this run: ${join(output, 'title.png')}; TENROOMS_UPDATE_REFERENCE=1 keeps it)`);
    }
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

// Fraction of the pixels in rows [top, bottom) of a PNG that are black.
function blackFraction(png, top, bottom) {
  const image = PNG.sync.read(png);
  let black = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      if (image.data[i] < 8 && image.data[i + 1] < 8 && image.data[i + 2] < 8) ++black;
    }
  }
  return black / (image.width * (bottom - top));
}

describe('a tall phone', () => {
  test('shows the scene\'s background above and below the 9:16 canvas, not black bars',
       async () => {
    const { context, page, log } = await openPhone(browser);
    await playIntoGame(page);
    await waitForStill(page);
    // 390 x 844: the canvas is 390 x 693, centred; 75 CSS pixels above it and below it.
    const shot = await page.screenshot({ scale: 'css' });
    mkdirSync(output, { recursive: true });
    writeFileSync(join(output, 'tall-game.png'), shot);
    const { height } = PNG.sync.read(shot);
    assert.equal(height, 844);
    const above = blackFraction(shot, 0, 70), below = blackFraction(shot, 844 - 70, 844);
    assert.ok(above < 0.01 && below < 0.01,
              `black above ${(above * 100).toFixed(1)}%, below ${(below * 100).toFixed(1)}%` +
              ` (this run: ${join(output, 'tall-game.png')})`);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('playing', () => {
  test('taps lead from the title into the game, and Continue returns there after a reload',
       async () => {
    const { context, page, log } = await openPhone(browser);
    await playIntoGame(page);
    const state = await page.evaluate(() => tenrooms.state());
    assert.equal(state.room, 'room1');
    assert.equal(state.music, true, 'the game music plays');
    assert.equal(await page.evaluate(() => tenrooms.audio()), 'running');
    await tap(page, 'table');
    await until(page, 'room1_table', () => tenrooms.state().room === 'room1_table');

    await page.reload();
    await waitForScene(page, 'TitleScene');
    await tap(page, 'ContinueBtn');
    await waitForScene(page, 'GameScene');
    assert.equal((await page.evaluate(() => tenrooms.state())).room, 'room1_table');
    assert.ok(await page.evaluate(() => tenrooms.rect('room1_table')), 'the room is on stage');

    // Leaving the page writes the save again: wipe it, leave, come back, and it is there.
    await page.evaluate(() => localStorage.removeItem('tenrooms.save'));
    await page.goto('about:blank');
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    assert.ok(await page.evaluate(() => tenrooms.rect('ContinueBtn')), 'Continue after leaving');

    // The release build has no debug reset: left Shift + C wipes nothing.
    const wipes = () => log.lines.filter((l) => l.includes('保存データ消去')).length;
    const wipesBefore = wipes();
    // Each key is held across game frames, as a person's would be.
    await page.keyboard.down('ShiftLeft');
    await waitForTicks(page, 2);
    await page.keyboard.down('KeyC');
    await waitForTicks(page, 2);
    await page.keyboard.up('KeyC');
    await page.keyboard.up('ShiftLeft');
    await waitForTicks(page, 4);
    assert.equal((await page.evaluate(() => tenrooms.state())).room, 'room1_table');
    assert.equal(wipes(), wipesBefore, 'no save wiped');
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('mouse clicks play on a desktop browser too', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    const button = await page.evaluate(() => tenrooms.rect('NewGameBtn'));
    assert.ok(Math.abs(button.clientX - 640) < 2, 'the canvas is centred between side bars');
    await page.mouse.click(button.clientX, button.clientY);
    await waitForScene(page, 'OpeningScene');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a hidden page saves and stops the game clock; a visible one starts it again', async () => {
    const { context, page, log } = await openPhone(browser);
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await page.evaluate(() => localStorage.removeItem('tenrooms.save'));
    await setHidden(page, true);
    assert.notEqual(await page.evaluate(() => localStorage.getItem('tenrooms.save')), null,
                    'pausing writes the save');
    const frozen = await page.evaluate(() => tenrooms.frames());
    // Long enough for several game frames on a running page, by the page's own clock.
    await animationFrames(page, 30);
    assert.equal(await page.evaluate(() => tenrooms.frames()), frozen);
    await setHidden(page, false);
    await until(page, 'the game clock to run again', (f) => tenrooms.frames() > f, frozen);
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('sound starts with the first tap, is held while the page is hidden and goes on where it was',
       async () => {
    // Every buffer the page plays: its length, whether it loops, where it starts, and whether it
    // still sounds.
    const { context, page, log } = await openPhone(browser, { initScript: () => {
      const played = window.tenroomsPlayed = [];
      const proto = AudioBufferSourceNode.prototype, start = proto.start, stop = proto.stop;
      proto.start = function(when, offset) {
        const p = { length: this.buffer.duration, loop: this.loop, from: offset || 0, on: true };
        played.push(p);
        this.addEventListener('ended', () => { p.on = false; });
        this.tenroomsPlayed = p;
        return start.apply(this, arguments);
      };
      proto.stop = function() {
        if (this.tenroomsPlayed) this.tenroomsPlayed.on = false;
        return stop.apply(this, arguments);
      };
    } });
    await playIntoGame(page);
    await until(page, 'the music of the game to loop',
                () => tenroomsPlayed.some((p) => p.loop && p.on) && tenrooms.state().music);
    await setHidden(page, true);
    await until(page, 'every sound to be held', () => !tenroomsPlayed.some((p) => p.on));
    const held = await page.evaluate(() => tenroomsPlayed.length);
    await setHidden(page, false);
    await until(page, 'the music to go on from where it was held',
                (n) => tenroomsPlayed.slice(n).some((p) => p.loop && p.on && p.from > 0), held);
    assert.equal(await page.evaluate(() => tenrooms.state().music), true);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('pictures drawn by the browser', () => {
  // Into the game, with room 1 on screen and every picture of it rasterised.
  async function inRoom1(page) {
    await playIntoGame(page);
    await until(page, 'room 1 with every picture rasterised',
                () => tenrooms.place()?.place === 'GameScene/room1' &&
                      tenrooms.pictures().pending === 0);
  }

  test('a room and a close-up look as they should', async () => {
    const { context, page, log } = await openPhone(browser, { still: true });
    await inRoom1(page);
    await waitForStill(page);
    const failures = [compareWithReference(await page.screenshot({ scale: 'css' }), 'room1.png',
                                           output)];
    await enterRoom(page, 'table', 'room1_table');
    await waitForStill(page);
    failures.push(compareWithReference(await page.screenshot({ scale: 'css' }),
                                       'room1_table.png', output));
    assert.deepEqual(failures.filter((f) => f), []);
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  test('a room entered at 4x CPU throttling is never drawn with a picture missing', async (t) => {
    const { context, page, log } = await openPhone(browser);
    await inRoom1(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const times = [];
    for (const [name, room] of [['ArrowRight', 'room2'], ['shelf1', 'room2_shelf1']])
      times.push(`${room} ${(await enterRoom(page, name, room)).toFixed(0)} ms`);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    t.diagnostic(`from the tap to the first complete frame at 4x throttling: ${times.join(', ')}`);
    assert.equal((await page.evaluate(() => tenrooms.pictures())).misses, 0,
                 'a frame was drawn before its pictures were ready');
    assert.deepEqual(log.errors, []);
    await context.close();
  });

  // The pictures of the rooms next door are kept ready too: back in room 1 the same ones are held.
  test('touring the rooms keeps only the present room\'s pictures and those next door', async () => {
    const { context, page, log } = await openPhone(browser, { still: true });
    await inRoom1(page);
    const held = () => page.evaluate(() => tenrooms.pictures());
    const before = await held();
    await tour(page);
    await until(page, 'no picture pending', () => tenrooms.pictures().pending === 0);
    const after = await held();
    assert.equal(after.textures, before.textures, JSON.stringify({ before, after }));
    assert.equal(after.misses, 0);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('a lost drawing context', () => {
  test('comes back: the same picture is drawn again and the game plays on', async () => {
    const { context, page, log } = await openPhone(browser);
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await waitForStill(page);
    const before = await page.screenshot({ scale: 'css' });
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    // The game lets its renderer go when the browser says the context is lost.
    await until(page, 'the game to drop its renderer', () => tenrooms.pictures() === null);
    const drawnBefore = await page.evaluate(() => tenrooms.drawn());
    await page.evaluate(() => window.loseContext.restoreContext());
    await until(page, 'a still frame drawn by the new context',
                (n) => tenrooms.drawn() > n && tenrooms.still(), drawnBefore, { polling: 'raf' });
    const after = await page.screenshot({ scale: 'css' });
    const { fraction, reason } = differingFraction(before, after);
    assert.ok(fraction < 0.02, `${(fraction * 100).toFixed(2)}% of pixels differ ${reason}`);
    await tap(page, 'NewGameBtn');
    await waitForScene(page, 'OpeningScene');
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('storage that refuses', () => {
  const cases = [
    {
      name: 'blocked storage (reading localStorage throws)',
      script: () => {
        Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('storage is blocked', 'SecurityError'); },
        });
      },
      expect: /browser storage is unavailable \(SecurityError\)/,
    },
    {
      name: 'full storage (every write throws)',
      script: () => {
        Storage.prototype.setItem = function () {
          throw new DOMException('the quota is used up', 'QuotaExceededError');
        };
      },
      expect: /could not save the game in this browser \(QuotaExceededError\)/,
    },
  ];
  for (const c of cases) {
    test(`${c.name}: the game plays on and says why once`, async () => {
      const { context, page, log } = await openPhone(browser, { initScript: c.script });
      await playIntoGame(page);
      await tap(page, 'table');
      await until(page, 'room1_table', () => tenrooms.state().room === 'room1_table');
      const storageErrors = log.errors.filter((e) => c.expect.test(e));
      assert.equal(storageErrors.length, 1, log.errors.join('\n'));
      assert.deepEqual(log.errors.filter((e) => !c.expect.test(e)), []);
      await context.close();
    });
  }

  test('an unreadable saved game is kept aside whole, beside an earlier copy', async () => {
    const broken = '{"presentScene": "room3", \u0000 broken';
    const { context, page, log } = await openPhone(browser, {
      initScript: (record) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem('tenrooms.save.bad1', 'an earlier copy');
          localStorage.setItem('tenrooms.save', record);
        }
      },
      initArg: broken,
    });
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    assert.equal(await page.evaluate(() => tenrooms.rect('ContinueBtn')), null);
    assert.deepEqual(await page.evaluate(() => [localStorage.getItem('tenrooms.save.bad1'),
                                                localStorage.getItem('tenrooms.save.bad2')]),
                     ['an earlier copy', broken]);
    assert.equal(log.errors.length, 1, log.errors.join('\n'));
    assert.match(log.errors[0], /unreadable; it was kept aside as tenrooms.save.bad2 /);
    await context.close();
  });
});

describe('offline', () => {
  test('once opened, the game starts again with no network', async () => {
    const { context, page, log } = await openPhone(browser);
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await waitForOfflineCache(page);
    await context.setOffline(true);
    await page.reload();
    await waitForScene(page, 'TitleScene');
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});
