// Prints the web build's figures: transfer sizes (raw and gzip), start-up times in headless
// Chromium (cold and cached) and memory. A report, not a test: nothing here passes or fails.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPhone, site, startServer, waitForScene } from './harness.mjs';

const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
let raw = 0, gz = 0, codeRaw = 0, codeGz = 0;
for (const f of readdirSync(site).sort()) {
  const path = join(site, f);
  if (!statSync(path).isFile()) continue;
  const data = readFileSync(path);
  const z = gzipSync(data, { level: 9 }).length;
  raw += data.length;
  gz += z;
  if (f === 'tenrooms.js' || f === 'tenrooms.wasm') {
    codeRaw += data.length;
    codeGz += z;
  }
  console.log(`  ${f.padEnd(22)} ${kb(data.length).padStart(10)} ${kb(z).padStart(10)} gzip`);
}
console.log(`everything: ${kb(raw)} raw, ${kb(gz)} gzip; code (.js + .wasm): ${kb(codeRaw)} raw, ` +
            `${kb(codeGz)} gzip`);

const server = await startServer();
const browser = await launch();
try {
  const { context, page } = await openPhone(browser);
  const startUp = async (label) => {
    await waitForScene(page, 'TitleScene');
    const t = await page.evaluate(() => ({
      first: tenrooms.shownAt('SplashScene'), title: tenrooms.shownAt('TitleScene'),
    }));
    console.log(`${label}: first frame ${t.first.toFixed(0)} ms, first title frame ` +
                `${t.title.toFixed(0)} ms after navigation`);
  };
  await page.goto(server.url);
  await startUp('cold');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000); // the service worker finishes filling its cache
  await page.reload();
  await startUp('cached');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = (n) => metrics.find((m) => m.name === n)?.value ?? 0;
  const heap = await page.evaluate(() => tenrooms.heapBytes());
  console.log(`memory on the title: wasm heap ${kb(heap)}, JS heap used ` +
              `${kb(metric('JSHeapUsedSize'))} of ${kb(metric('JSHeapTotalSize'))}`);
  await context.close();
} finally {
  await browser.close();
  server.stop();
}
