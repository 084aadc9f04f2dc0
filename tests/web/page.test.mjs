// The page on a phone: it fills the screen sharply, the title looks as it should, and a tall
// phone shows the scene's backdrop around the canvas.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  differingFraction, here, openPhone, playIntoGame, readReference, sharedSession, testOutput,
  waitForScene, waitForStill,
} from './harness.mjs';

const shared = sharedSession();

describe('the page on a phone', () => {
  test('loads without a console error, fills the screen sharply and does not scroll', async () => {
    const { context, page, log } = await openPhone(shared.browser);
    await page.goto(shared.server.url);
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
    const { context, page, log } = await openPhone(shared.browser, { still: true });
    await page.goto(shared.server.url);
    await waitForScene(page, 'TitleScene');
    await waitForStill(page);
    const shot = await page.screenshot({ scale: 'css' });
    mkdirSync(testOutput, { recursive: true });
    writeFileSync(join(testOutput, 'title.png'), shot);
    const reference = readReference('title.png');
    if (process.env.TENROOMS_UPDATE_REFERENCE || !reference) {
      mkdirSync(join(here, 'reference'), { recursive: true });
      writeFileSync(join(here, 'reference', 'title.png'), shot);
      assert.ok(process.env.TENROOMS_UPDATE_REFERENCE,
                'no reference yet: wrote tests/web/reference/title.png; check it and commit it');
    } else {
      const { fraction, reason } = differingFraction(shot, reference);
      assert.ok(fraction < 0.02, `${(fraction * 100).toFixed(2)}% of pixels differ ${reason}` +
                ` (this run: ${join(testOutput, 'title.png')}; TENROOMS_UPDATE_REFERENCE=1 keeps it)`);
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
    const { context, page, log } = await openPhone(shared.browser);
    await playIntoGame(page, shared.server.url);
    await waitForStill(page);
    // 390 x 844: the canvas is 390 x 693, centred; 75 CSS pixels above it and below it.
    const shot = await page.screenshot({ scale: 'css' });
    mkdirSync(testOutput, { recursive: true });
    writeFileSync(join(testOutput, 'tall-game.png'), shot);
    const { height } = PNG.sync.read(shot);
    assert.equal(height, 844);
    const above = blackFraction(shot, 0, 70), below = blackFraction(shot, 844 - 70, 844);
    assert.ok(above < 0.01 && below < 0.01,
              `black above ${(above * 100).toFixed(1)}%, below ${(below * 100).toFixed(1)}%` +
              ` (this run: ${join(testOutput, 'tall-game.png')})`);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});
