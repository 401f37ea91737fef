// The web page's job against the native program's on the same worksheet:
// the time from Translate to the result shown (the worksheet handed to the
// worker, the job, the target and report handed back), against the native
// program's run from start to exit, RUNS times each in turn after one run
// of each that is not counted; prints the medians and the median of the
// pairs' ratios.
//   node bench/web_page.mjs SITE DOLMET WORKSHEET [OPTION-WORD]
// (puppeteer-core from tests/web/node_modules; Chromium found on PATH or
// named by CHROMIUM.)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, serve } from "../tests/web/browser.mjs";

const [site, dolmet, sheet, word = "-12s"] = process.argv.slice(2);
const runs = Number(process.env.RUNS ?? 7);

const server = await serve(site);
const browser = await launch();
const page = await browser.newPage();
await page.goto(server.url);
await page.waitForSelector("#translate:not([disabled])");
const digits = word.match(/\d+/)?.[0] ?? "02";
await page.select("#source", digits[0]);
if (digits[1]) await page.select("#target", digits[1]);
await page.$eval("#listing", (e, v) => (e.checked = v), !word.includes("v"));
await (await page.$("#file")).uploadFile(sheet);

async function pageRun() {
  const started = performance.now();
  await page.click("#translate");
  await page.waitForFunction(
    () => [...document.querySelectorAll(".result")].every((r) => r.dataset.state === "done"),
    { polling: "mutation", timeout: 600000 }
  );
  return performance.now() - started;
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "dolmet-bench-native-"));
const source = path.join(folder, path.basename(sheet));
fs.copyFileSync(sheet, source);
function nativeRun() {
  const started = performance.now();
  const run = spawnSync(dolmet, [word, source, path.join(folder, "out.wk2")], { stdio: ["ignore", "ignore", "inherit"] });
  if (run.status !== 0) throw new Error(`${dolmet} ended with status ${run.status}`);
  return performance.now() - started;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
await pageRun();
nativeRun();
const pairs = [];
for (let i = 0; i < runs; ++i) pairs.push([await pageRun(), nativeRun()]);
const size = fs.statSync(sheet).size / 1e6;
console.log(
  `web page ${size.toFixed(1)} MB: page ${median(pairs.map((p) => p[0])).toFixed(1)} ms  ` +
    `native ${median(pairs.map((p) => p[1])).toFixed(1)} ms  ratio ${median(pairs.map((p) => p[0] / p[1])).toFixed(2)}`
);
console.log(`    ${runs} pairs of: the page's Translate to its result; ${path.basename(dolmet)} ${word} ${path.basename(sheet)} T`);

await browser.close();
server.close();
fs.rmSync(folder, { recursive: true, force: true });
