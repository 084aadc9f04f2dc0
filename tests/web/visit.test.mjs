// A phone's visit as its owner and an audit see it: what crosses the network on a first visit
// and on the next one, and a main thread never held up for long before the title takes a tap.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, openPhone, startCountingServer, until, waitForOfflineCache, waitForScene,
} from './harness.mjs';

const KiB = 1024;
let server, browser;
before(async () => {
  server = await startCountingServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the network', () => {
  test('a first visit fetches each file once; the next one almost nothing', async () => {
    const { context, page, log } = await openPhone(browser);
    server.traffic.bytes = 0;
    server.traffic.paths.length = 0;
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await waitForOfflineCache(page);
    const cold = { bytes: server.traffic.bytes, paths: [...server.traffic.paths] };
    const seen = JSON.stringify(cold);
    assert.equal(new Set(cold.paths).size, cold.paths.length, `a file fetched twice: ${seen}`);
    assert.ok(cold.paths.length <= 10, `${cold.paths.length} requests: ${seen}`);
    assert.ok(cold.bytes <= 300 * KiB, `${(cold.bytes / KiB).toFixed(1)} KiB: ${seen}`);

    // The next visit, network on: the worker answers from its cache; the browser only asks
    // whether the worker itself changed.
    server.traffic.bytes = 0;
    server.traffic.paths.length = 0;
    const again = await context.newPage();
    await again.goto(server.url);
    await waitForScene(again, 'TitleScene');
    const warm = JSON.stringify(server.traffic);
    assert.ok(server.traffic.bytes <= 2 * KiB, `the second visit: ${warm}`);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});

describe('the main thread', () => {
  test('no task over 50 ms before the title takes a tap; the sounds are made elsewhere, the same',
       async () => {
    const { context, page, log } = await openPhone(browser, {
      initScript: () => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
          for (const e of list.getEntries())
            window.longTasks.push({ at: Math.round(e.startTime), ms: Math.round(e.duration) });
        }).observe({ type: 'longtask', buffered: true });
      },
    });
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await until(page, 'the title still, ready for a tap', () => tenrooms.still(), null,
                { polling: 100 });
    const ready = await page.evaluate(() => performance.now());
    const clips = ['sound/bgm0', 'sound/se0', 'sound/se1', 'sound/se2'];
    await until(page, 'the start-up sounds made by the worker',
                (c) => c.every((p) => tenrooms.sound(p).worker), clips, { polling: 250 });
    const long = (await page.evaluate(() => window.longTasks)).filter((t) => t.at < ready);
    assert.deepEqual(long.filter((t) => t.ms > 50), [], `long tasks before ${ready} ms`);
    for (const clip of clips) {
      const { worker, here } = await page.evaluate((c) => tenrooms.sound(c), clip);
      assert.equal(worker, here, `${clip}: the worker's samples differ from the synth's here`);
    }
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});
