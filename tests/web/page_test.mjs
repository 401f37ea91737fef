// The web page in headless Chromium: each case of the table is run in the
// page and by the native program of the same edition, with the same
// settings, in a folder holding the worksheet under the same name. The
// download must be the native target byte for byte, the report the native
// report as a UTF-8 terminal receives it, with its key lines, and a failed
// job must offer nothing.
//   node page_test.mjs SITE DOLMET DOLMET_FR SHEETS SCREENSHOT
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, serve } from "./browser.mjs";

const [site, dolmet, dolmetFr, sheets, screenshot] = process.argv.slice(2);
const programs = { en: dolmet, fr: dolmetFr };
const defaults = { en: { source: "0", target: "2" }, fr: { source: "0", target: "1" } };

// Copies of budget.wk1 under a name that already bears the target's
// extension and under one beyond ASCII.
fs.copyFileSync(path.join(sheets, "budget.wk1"), path.join(sheets, "budget.wk2"));
fs.copyFileSync(path.join(sheets, "budget.wk1"), path.join(sheets, "café.wk1"));

const sampleEnglish = [
  "Translating budget.wk1 into budget.wk2, range A1..IV8192",
  "Translating macro \\A:",
  "\tB7 : '/wcs12~",
];

// Each case: the page's settings, the worksheets chosen, and for each of
// them what its result must show besides agreeing with the native run.
const cases = [
  {
    name: "English edition, the defaults: release 1A to French",
    edition: "en",
    files: ["budget.wk1"],
    expect: [{ download: "budget.wk2", lines: [...sampleEnglish, "\t\t'/fcd12~", "\t\t'/tsbudget~o"] }],
    screenshot: true,
  },
  {
    name: "English edition, English to German",
    edition: "en",
    source: "1",
    target: "3",
    files: ["budget.wk1"],
    expect: [{ download: "budget.wk2", lines: [...sampleEnglish, "\t\t'@summe(B2..B3)~"] }],
  },
  {
    name: "English edition, English to Swedish: worksheet letters and control bytes",
    edition: "en",
    source: "1",
    target: "6",
    files: ["letters.wk1"],
    expect: [
      {
        download: "letters.wk2",
        // Worksheet text in its own character set, 0x80-0x9F as M-^ pairs,
        // a control byte as its caret pair.
        lines: ["\t\t'@år(A1)~", "\tB2 : '{goto}Größe~Müller~", "\"M-^EM-^[x^A\""],
        absent: ["\x01", "\x85", "\x9b"],
      },
    ],
  },
  {
    name: "English edition, French to English over a range",
    edition: "en",
    source: "2",
    target: "1",
    range: "a1..b3",
    files: ["classeur.wk1"],
    expect: [
      {
        download: "classeur.wk2",
        lines: ["Translating classeur.wk1 into classeur.wk2, range A1..B3", "\t\t'/wcs12~"],
        absent: ["/tsclasseur"],
      },
    ],
  },
  {
    name: "English edition, French to release 1A",
    edition: "en",
    source: "2",
    target: "0",
    files: ["classeur.wk1"],
    expect: [{ download: "classeur.wk2", lines: ["\t\t'/wcs12~", "\t\t'/fsclasseur~r"] }],
  },
  {
    name: "English edition, a menu branch without m",
    edition: "en",
    source: "1",
    target: "2",
    files: ["branch.wk1"],
    expect: [{ download: "branch.wk2", lines: ["bad menubranch syntax: {esc} will probably cause errors"] }],
  },
  {
    name: "English edition, a menu branch with m",
    edition: "en",
    source: "1",
    target: "2",
    menus: true,
    files: ["branch.wk1"],
    expect: [
      {
        download: "branch.wk2",
        lines: ["continuation of macro after a menubranch: uncertain translation"],
        absent: ["bad menubranch"],
      },
    ],
  },
  {
    name: "English edition, no listing (v)",
    edition: "en",
    listing: false,
    files: ["budget.wk1"],
    expect: [{ download: "budget.wk2", absent: ["Translating", "B7 :"] }],
  },
  {
    name: "English edition, two worksheets at once, one of them no worksheet",
    edition: "en",
    files: ["budget.wk2", "notes.txt"],
    expect: [
      { download: "budget.wk3", lines: ["Translating budget.wk2 into budget.wk3, range A1..IV8192"] },
      { status: "bad file format", lines: ["Translating notes.txt into notes.wk2", "bad file format"] },
    ],
  },
  {
    name: "French edition, the defaults: release 1A to French",
    edition: "fr",
    files: ["budget.wk1"],
    expect: [
      {
        download: "budget.wk2",
        lines: [
          "Traduction de budget.wk1 dans budget.wk2, champ A1..IV8192",
          "Traduction de la macro \\A :",
          "\t\t'/fcd12~",
        ],
      },
    ],
  },
  {
    name: "French edition, French to English and German",
    edition: "fr",
    source: "2",
    target: "0",
    files: ["classeur.wk1"],
    expect: [{ download: "classeur.wk2", lines: ["\t\t'/wcs12~", "\t\t'@sum(B2..B3)~", "\t\t'/fsclasseur~r"] }],
  },
  {
    name: "French edition, a worksheet and no worksheet",
    edition: "fr",
    source: "1",
    target: "2",
    files: ["letters.wk1", "notes.txt"],
    expect: [
      { download: "letters.wk2", lines: ["Traduction de letters.wk1 dans letters.wk2"] },
      { status: "format fichier invalide", lines: ["format fichier invalide"] },
    ],
  },
  {
    name: "French edition, a file name beyond ASCII",
    edition: "fr",
    files: ["café.wk1"],
    expect: [{ download: "café.wk2", lines: ["Traduction de café.wk1 dans café.wk2, champ A1..IV8192"] }],
  },
  {
    name: "French edition, Spanish source: English is used",
    edition: "fr",
    source: "4",
    target: "1",
    files: ["budget.wk1"],
    fallback: "Version en projet (Anglais par défaut)",
    expect: [{ download: "budget.wk2", lines: ["\t\t'/fcd12~"] }],
  },
  {
    name: "English edition, a 20 MB worksheet",
    edition: "en",
    source: "1",
    target: "2",
    files: ["large.wk1"],
    large: true,
    expect: [{ download: "large.wk2", lines: ["Translating macro \\A:"] }],
  },
];

const server = await serve(site);
const url = server.url;
const strayRequests = server.strayRequests;
const browser = await launch();

let failures = 0;
function check(condition, what) {
  if (!condition) {
    failures += 1;
    console.log(`    FAILED: ${what}`);
  }
}

function shellQuote(word) {
  return "'" + word.replaceAll("'", "'\\''") + "'";
}

// The command line the page's settings stand for.
function commandArguments(c, names) {
  const d = defaults[c.edition];
  let word = "-" + (c.source ?? d.source) + (c.target ?? d.target);
  if (c.menus) word += "m";
  if (c.listing === false) word += "v";
  word += "s";
  const range = c.range ? [c.range] : [];
  return [range.length ? word + "r" : word, ...range, ...names];
}

// The native program in a folder of its own holding the worksheet, its
// report read on a pseudo-terminal in a UTF-8 locale (script), whose line
// ends are CR LF.
function runNative(c, file, target) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "dolmet-native-"));
  fs.copyFileSync(path.join(sheets, file), path.join(folder, file));
  const command = [programs[c.edition], ...commandArguments(c, [file, target])].map(shellQuote).join(" ");
  const env = { ...process.env, LANG: "C.UTF-8" };
  delete env.LC_ALL;
  delete env.LC_CTYPE;
  const started = performance.now();
  const run = spawnSync("script", ["-qec", command, "/dev/null"], {
    cwd: folder,
    env,
    stdio: ["ignore", "pipe", "inherit"],
    maxBuffer: 1 << 30,
  });
  const milliseconds = performance.now() - started;
  const targetPath = path.join(folder, target);
  const bytes = fs.existsSync(targetPath) ? fs.readFileSync(targetPath) : null;
  fs.rmSync(folder, { recursive: true, force: true });
  // What the terminal shows: the bell is sounded, not shown.
  const report = run.stdout.toString("utf8").replaceAll("\r\n", "\n").replaceAll("\x07", "");
  return { status: run.status, report, bytes, milliseconds };
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

async function setUp(page, c) {
  await page.goto(url);
  await page.waitForSelector("#translate:not([disabled])");
  await page.select("#edition", c.edition);
  const d = defaults[c.edition];
  await page.select("#source", c.source ?? d.source);
  await page.select("#target", c.target ?? d.target);
  await page.$eval("#range", (e, v) => (e.value = v), c.range ?? "");
  await page.$eval("#menus", (e, v) => (e.checked = v), !!c.menus);
  await page.$eval("#listing", (e, v) => (e.checked = v), c.listing !== false);
  const input = await page.$("#file");
  await input.uploadFile(...c.files.map((f) => path.join(sheets, f)));
}

// Starts the jobs and waits for their ends, watching the main thread stay
// free (a timer's ticks) and the progress bars move meanwhile.
async function translate(page, count) {
  await page.evaluate(() => {
    window.watch = { ticks: 0, progress: [], statuses: [] };
    setInterval(() => (window.watch.ticks += 1), 10);
    // Every text each .status has shown, in order.
    new MutationObserver((records) => {
      for (const r of records)
        if (r.target.tagName === "PROGRESS") window.watch.progress.push(Number(r.target.value));
      document.querySelectorAll(".result .status").forEach((e, i) => {
        const seen = (window.watch.statuses[i] ??= []);
        if (seen[seen.length - 1] !== e.textContent) seen.push(e.textContent);
      });
    }).observe(document.getElementById("results"), {
      attributes: true,
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
  const started = performance.now();
  await page.click("#translate");
  await page.waitForFunction(
    (n) => {
      const all = document.querySelectorAll(".result");
      return all.length === n && [...all].every((r) => r.dataset.state !== "working");
    },
    { timeout: 300000, polling: 20 },
    count
  );
  const milliseconds = performance.now() - started;
  const watch = await page.evaluate(() => window.watch);
  return { milliseconds, watch };
}

async function results(page) {
  return page.$$eval(".result", async (all) => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");
    const out = [];
    for (const r of all) {
      const link = r.querySelector("a.download");
      const entry = {
        status: r.querySelector(".status").textContent,
        report: r.querySelector(".report").textContent,
        download: link ? link.getAttribute("download") : null,
      };
      if (link) {
        const bytes = await (await fetch(link.href)).arrayBuffer();
        entry.size = bytes.byteLength;
        entry.sha256 = hex(await crypto.subtle.digest("SHA-256", bytes));
        if (bytes.byteLength < 1000000) entry.hex = hex(bytes);
      }
      out.push(entry);
    }
    return out;
  });
}

const page = await browser.newPage();
await page.setViewport({ width: 900, height: 1000 });
const pageErrors = [];
page.on("pageerror", (error) => pageErrors.push(String(error)));

for (const c of cases) {
  console.log(`case: ${c.name}`);
  await setUp(page, c);
  if (c.fallback) {
    const note = await page.$eval("#fallback", (e) => (e.hidden ? "" : e.textContent));
    check(note === c.fallback, `the fallback note "${c.fallback}", got "${note}"`);
  }
  const run = await translate(page, c.files.length);
  const first = run.watch.statuses.map((seen) => seen[0]);
  check(first.length === c.files.length && first.every((s) => s === "working…"),
        `"working…" while the jobs run, got ${JSON.stringify(run.watch.statuses)}`);
  const shown = await results(page);
  for (let i = 0; i < c.files.length; ++i) {
    const file = c.files[i];
    const expect = c.expect[i];
    const got = shown[i];
    const target = expect.download ?? file.replace(/\.[^.]*$/, "") + ".wk2";
    const native = runNative(c, file, target);
    check(got.report === native.report,
          `${file}: the report as the native program's on a UTF-8 terminal\n--- page\n${got.report}\n--- native\n${native.report}`);
    for (const line of expect.lines ?? [])
      check(got.report.includes(line), `${file}: the report holds ${JSON.stringify(line)}`);
    for (const text of expect.absent ?? [])
      check(!got.report.includes(text), `${file}: the report lacks ${JSON.stringify(text)}`);
    if (expect.download) {
      check(native.status === 0, `${file}: the native job succeeds (status ${native.status})`);
      check(got.status === "done", `${file}: status "done", got "${got.status}"`);
      check(got.download === expect.download, `${file}: download named ${expect.download}, got ${got.download}`);
      check(native.bytes !== null && got.size === native.bytes.length && got.sha256 === sha256(native.bytes),
            `${file}: the download is the native target byte for byte`);
      if (got.hex !== undefined && native.bytes !== null)
        check(got.hex === native.bytes.toString("hex"), `${file}: the download's bytes`);
    } else {
      check(native.status === 3, `${file}: the native job fails (status ${native.status})`);
      check(got.status === expect.status, `${file}: status "${expect.status}", got "${got.status}"`);
      check(got.download === null, `${file}: nothing offered for download`);
    }
    if (c.large) {
      const moving = run.watch.progress.filter((v) => v > 0 && v < 100);
      check(moving.length > 0, `${file}: the progress bar moves during the job (${run.watch.progress.length} changes)`);
      // A page whose thread ran the job would tick a few times at most.
      check(run.watch.ticks * 10 >= run.milliseconds / 4,
            `${file}: the page's thread stays free (${run.watch.ticks} ticks of 10 ms in ${run.milliseconds.toFixed(0)} ms)`);
      console.log(`    ${(fs.statSync(path.join(sheets, file)).size / 1e6).toFixed(1)} MB: page ${run.milliseconds.toFixed(0)} ms ` +
                  `(start to result shown), this native build ${native.milliseconds.toFixed(0)} ms`);
    }
  }
  if (c.screenshot && screenshot) await page.screenshot({ path: screenshot, fullPage: true });
}

// The labels of each control, in French for the French edition, and the
// page on a narrow screen.
console.log("case: labels, the keyboard and a narrow screen");
await page.goto(url);
await page.waitForSelector("#translate:not([disabled])");
const unlabelled = await page.$$eval("input, select", (all) =>
  all.filter((e) => e.labels.length === 0 && !e.getAttribute("aria-label")).map((e) => e.id)
);
check(unlabelled.length === 0, `every control has a label, not ${unlabelled}`);
await page.select("#edition", "fr");
const french = await page.evaluate(() => ({
  source: document.querySelector("label[for=source]").textContent,
  translate: document.getElementById("translate").textContent,
  lang: document.documentElement.lang,
  firstTarget: document.querySelector("#target option").textContent,
}));
check(french.source === "Version d'origine" && french.translate === "Traduire" && french.lang === "fr",
      `French labels, got ${JSON.stringify(french)}`);
check(french.firstTarget === "Celix, anglais", `the French edition's version names, got ${french.firstTarget}`);
// A worksheet dropped on the page is chosen; from the keyboard, Enter in
// the range field starts the job.
await page.select("#edition", "en");
await page.evaluate((bytes) => {
  const files = new DataTransfer();
  files.items.add(new File([new Uint8Array(bytes)], "dropped.wk1"));
  document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true, cancelable: true }));
}, [...fs.readFileSync(path.join(sheets, "budget.wk1"))]);
await page.focus("#range");
await page.keyboard.press("Enter");
await page.waitForFunction(() => document.querySelector(".result .status")?.textContent === "done");
const dropped = await page.$eval(".result a.download", (a) => a.getAttribute("download"));
check(dropped === "dropped.wk2", `a dropped worksheet is translated, got ${dropped}`);
await page.setViewport({ width: 360, height: 800 });
const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
check(overflow <= 0, `nothing wider than a 360-pixel screen (${overflow} pixels too wide)`);

check(pageErrors.length === 0, `no script errors in the page: ${pageErrors}`);
check(strayRequests.length === 0, `the page asks only for its own files, not ${strayRequests}`);

await browser.close();
server.close();
if (failures > 0) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log("all cases passed");
