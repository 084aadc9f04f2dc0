// The hint as a player on a phone gets it: the game's own card in the player's language (no test
// advert anywhere), or the host page's own rewarded break where the page provides adBreak; then
// the hint scene, whose texts and rows this file measures in CSS pixels at 390 px wide.
// TENROOMS_DOCS_SHOTS=1 also writes the screens to docs/hints/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  enterRoom, newContext, phone, playIntoGame, root, sharedSession, tap, testOutput, until, waitForScene,
  waitForStill,
} from './harness.mjs';

const shared = sharedSession();

const words = {
  en: { card: 'Your hint is on its way', now: 'Try this now', place: 'The sofa room' },
  ja: { card: 'ヒントを用意しています', now: '今はこれを試して', place: 'ソファの部屋' },
};

// Everything the frame of the present moment draws, in reading order.
const texts = (page) => page.evaluate(() => tenrooms.texts());

function noTestLook(seen, where) {
  for (const t of seen)
    assert.ok(!/Test Ad|Reward in|Reward earned/.test(t.text), `${where} shows "${t.text}"`);
}

async function shoot(page, name) {
  const shot = await page.screenshot();
  mkdirSync(testOutput, { recursive: true });
  writeFileSync(join(testOutput, name), shot);
  if (process.env.TENROOMS_DOCS_SHOTS) writeFileSync(join(root, 'docs', 'hints', name), shot);
}

// CSS pixels per canvas pixel where the page shows the hint scene: from two objects' centres.
async function cssPerCanvas(page) {
  return page.evaluate(() => {
    const a = tenrooms.rect('Heading'), b = tenrooms.rect('Closebutton');
    return (b.cssY - a.cssY) / (b.y - a.y);
  });
}

async function openPhoneIn(browser, lang, initScript) {
  // Reduced motion: every change is drawn at once, so each picture is of a settled screen.
  const context = await newContext(browser, {
    ...phone, locale: lang === 'ja' ? 'ja-JP' : 'en-US', reducedMotion: 'reduce',
  });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return { context, page, errors };
}

for (const lang of ['en', 'ja']) {
  test(`${lang}: the game's own card, then the hint scene made for a phone`, async () => {
    const { context, page, errors } = await openPhoneIn(shared.browser, lang);
    try {
      await playIntoGame(page, shared.server.url);
      await waitForStill(page);
      const game = await texts(page);
      noTestLook(game, 'the game scene');
      assert.ok(game.some((t) => t.text === words[lang].place),
                `the strip names the room: ${JSON.stringify(game.map((t) => t.text))}`);
      // The next room seen too, so that the hint scene lists its rows.
      await enterRoom(page, 'ArrowRight', 'room2');

      // The card: its words in the player's language, read while it is up. The game's clock is
      // held meanwhile, so the card waits for its picture however busy the machine.
      await page.evaluate(() => tenrooms.hold(true));
      await tap(page, 'Hintbutton');
      const up = await until(page, 'the hint card',
                             (w) => tenrooms.texts().some((x) => x.text === w) && tenrooms.texts(),
                             words[lang].card, { polling: 20 });
      const card = await up.jsonValue();
      noTestLook(card, 'the card');
      assert.ok(card.some((t) => /\d/.test(t.text)), 'the card counts down');
      await shoot(page, `hint_card_${lang}.png`);
      await page.evaluate(() => tenrooms.hold(false));

      // The reward opens the hint scene on the row to try now, open; then its words are measured.
      await waitForScene(page, 'HintScene');
      await waitForStill(page);
      const scene = await texts(page);
      noTestLook(scene, 'the hint scene');
      assert.ok(scene.some((t) => t.text === words[lang].now), 'the row to try now is marked');
      const small = scene.filter((t) => t.cssSize < 16);
      assert.deepEqual(small, [], 'every text of the hint scene is 16 CSS px or more');
      const scale = await cssPerCanvas(page);
      const rows = await page.evaluate(() => {
        const out = [];
        for (let n = 1; n <= 20; ++n) {
          const r = tenrooms.rect('hint' + n);
          if (r) out.push({ name: 'hint' + n, h: r.h });
        }
        for (const b of ['Closebutton', 'Morebutton']) {
          const r = tenrooms.rect(b);
          if (r) out.push({ name: b, h: r.h });
        }
        return out;
      });
      assert.ok(rows.length >= 3, `rows on screen: ${JSON.stringify(rows)}`);
      for (const r of rows)
        assert.ok(r.h * scale >= 44, `${r.name} is ${(r.h * scale).toFixed(1)} CSS px tall`);
      await shoot(page, `hint_scene_${lang}.png`);

      // Another row, a tap away.
      await tap(page, 'hint2');
      await until(page, 'the second row open',
                  () => tenrooms.rect('hint2') && tenrooms.rect('hint2').h > 300, null);
      await waitForStill(page);
      await shoot(page, `hint_row_open_${lang}.png`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}

test('the card\'s close control closes it, and no hint follows', async () => {
  const { context, page } = await openPhoneIn(shared.browser, 'en');
  try {
    await playIntoGame(page, shared.server.url);
    await tap(page, 'Hintbutton');
    await until(page, 'the hint card',
                (w) => tenrooms.texts().some((x) => x.text === w), words.en.card, { polling: 20 });
    // The close control's canvas centre, (915, 635), where the page shows it.
    const at = await page.evaluate(() => {
      const a = tenrooms.rect('Hintbutton'), b = tenrooms.rect('Item');
      const s = (b.cssY - a.cssY) / (b.y - a.y);
      const box = document.getElementById('canvas').getBoundingClientRect();
      return { x: box.left + a.cssX + (915 - a.x) * s, y: box.top + a.cssY + (635 - a.y) * s };
    });
    await page.touchscreen.tap(at.x, at.y);
    await until(page, 'the card gone',
                (w) => !tenrooms.texts().some((x) => x.text === w), words.en.card);
    assert.equal(await page.evaluate(() => tenrooms.scene()), 'GameScene');
  } finally {
    await context.close();
  }
});

test('a host page with adBreak gives the rewarded hint through it', async () => {
  // A stub of the HTML5 games ad placement API: one rewarded break, watched to its end.
  const stub = () => {
    window.adBreaks = [];
    window.adBreak = (o) => {
      window.adBreaks.push(o.type);
      o.beforeReward(() => setTimeout(() => {
        o.adViewed();
        o.adBreakDone({ breakStatus: 'viewed' });
      }, 100));
    };
  };
  const { context, page } = await openPhoneIn(shared.browser, 'en', stub);
  try {
    await playIntoGame(page, shared.server.url);
    await tap(page, 'Hintbutton');
    await waitForScene(page, 'HintScene');
    assert.deepEqual(await page.evaluate(() => window.adBreaks), ['reward']);
  } finally {
    await context.close();
  }
});

test('on a wide window the hint scene\'s backdrop reaches the edges with no seam', async () => {
  const context = await newContext(shared.browser, {
    viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: true,
    reducedMotion: 'reduce',
  });
  const page = await context.newPage();
  try {
    await playIntoGame(page, shared.server.url);
    await tap(page, 'Hintbutton');
    await waitForScene(page, 'HintScene');
    await waitForStill(page);
    const shot = PNG.sync.read(await page.screenshot({ scale: 'css' }));
    // The 9:16 picture is 450 CSS px wide in the middle: each row's colour at the window's edges
    // is the colour just inside the picture's edges.
    const left = Math.ceil((1280 - 800 * 9 / 16) / 2) + 2, right = 1280 - left - 1;
    const at = (x, y) => {
      const i = (y * shot.width + x) * 4;
      return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
    };
    let steps = 0;
    for (let y = 0; y < shot.height; ++y)
      for (const [edge, inside] of [[2, left], [1277, right]])
        if (at(edge, y).some((v, c) => Math.abs(v - at(inside, y)[c]) > 40)) ++steps;
    assert.ok(steps < shot.height * 0.03, `${steps} rows differ at the edges`);
  } finally {
    await context.close();
  }
});
