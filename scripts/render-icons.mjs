// Draws web/icon.svg as the PNG icons the manifest names (a home screen
// wants a raster icon), in Debian's chromium through playwright-core:
//   node scripts/render-icons.mjs
// The PNGs are committed; run this again after changing the SVG.
import { chromium } from '../tests/browser/node_modules/playwright-core/index.mjs';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('../web/', import.meta.url));
const svg = readFileSync(`${web}icon.svg`, 'utf8');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', chromiumSandbox: false });
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<style>html,body{margin:0;background:transparent}</style>` +
    `<img src="data:image/svg+xml,${encodeURIComponent(svg)}" width="${size}" height="${size}">`);
  await page.locator('img').evaluate((img) => img.decode());
  await page.screenshot({ path: `${web}icon-${size}.png`, omitBackground: true });
  await page.close();
}
await browser.close();
