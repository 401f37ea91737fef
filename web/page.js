// The page: the form, the jobs handed to the worker one worksheet at a time,
// and a result for each worksheet. The translation itself, the names of the
// target and the report's characters are the program's own, run in the
// worker; this script only carries them.
"use strict";

const TEXTS = {
  en: {
    title: "Translate the macros of worksheets",
    intro:
      "Rewrites the macros of .wk1 worksheets from one national version of the spreadsheet " +
      "to another. Everything happens in this page: no worksheet leaves your machine.",
    edition: "Edition",
    source: "Source version",
    target: "Target version",
    range: "Range",
    rangeHint: "For example A1..H40; empty: the whole worksheet.",
    menus: "Treat cells below a menu branch as continuations",
    listing: "List every macro line",
    files: "Worksheets",
    drop: "Choose one or more, or drop them on the page.",
    translate: "Translate",
    loading: "Loading the translator…",
    ready: "",
    noFiles: "Choose at least one worksheet first.",
    broken: "The translator could not be started: ",
    note:
      "The page translates each worksheet from start to end without stopping, and every " +
      "warning stays in the report. The terminal program (dolmet without a file name) also " +
      "offers to correct a failing line and translate it again.",
    results: "Results",
    progress: "Progress of ",
    report: "Report of ",
    download: "Download ",
    stopped: "the job stopped: ",
  },
  fr: {
    title: "Traduire les macros des feuilles de calcul",
    intro:
      "Récrit les macros des feuilles .wk1 d'une version nationale du tableur dans une " +
      "autre. Tout se passe dans cette page : aucune feuille ne quitte votre machine.",
    edition: "Édition",
    source: "Version d'origine",
    target: "Version cible",
    range: "Champ de traduction",
    rangeHint: "Par exemple A1..H40 ; vide : toute la feuille.",
    menus: "Traiter les cellules sous un branchemenu comme des suites de macro",
    listing: "Lister chaque ligne de macro",
    files: "Feuilles de calcul",
    drop: "Choisissez-en une ou plusieurs, ou déposez-les sur la page.",
    translate: "Traduire",
    loading: "Chargement du traducteur…",
    ready: "",
    noFiles: "Choisissez d'abord au moins une feuille.",
    broken: "Le traducteur n'a pas pu démarrer : ",
    note:
      "La page traduit chaque feuille du début à la fin sans s'arrêter, et chaque " +
      "avertissement reste dans le rapport. Le programme en terminal (dolmet-fr sans nom " +
      "de fichier) offre aussi de corriger une ligne en erreur et de la traduire à nouveau.",
    results: "Résultats",
    progress: "Avancement de ",
    report: "Rapport de ",
    download: "Télécharger ",
    stopped: "la traduction s'est arrêtée : ",
  },
};

// The words scripts read in .status: the same in both editions. A failed
// job shows the program's own diagnostic, in the edition's language.
const WORKING = "working…";
const DONE = "done";

const $ = (id) => document.getElementById(id);
const form = $("job");
const edition = $("edition");
const source = $("source");
const target = $("target");
const range = $("range");
const menus = $("menus");
const listing = $("listing");
const fileInput = $("file");
const drop = $("drop");
const button = $("translate");
const state = $("state");
const fallback = $("fallback");
const results = $("results");

let texts = TEXTS.en;
let ready = false;
let running = 0;
let nextId = 1;
const pending = new Map(); // job id -> its result's elements
const urls = [];

function fillMenu(select, versions, chosen) {
  select.replaceChildren();
  for (const version of versions) {
    const option = document.createElement("option");
    option.value = String(version.digit);
    option.textContent = version.name;
    option.selected = version.digit === chosen;
    select.append(option);
  }
}

function showFallback() {
  const menusOf = DOLMET_EDITIONS[edition.value];
  const lacking = (versions, select) =>
    versions.some((v) => String(v.digit) === select.value && !v.tables);
  const shown = lacking(menusOf.sources, source) || lacking(menusOf.targets, target);
  fallback.hidden = !shown;
  fallback.textContent = shown ? menusOf.notImplemented : "";
}

function applyEdition() {
  const code = edition.value;
  texts = TEXTS[code];
  document.documentElement.lang = code;
  for (const element of document.querySelectorAll("[data-text]")) {
    const text = texts[element.dataset.text];
    if (text !== undefined && !(element === state && ready))
      element.textContent = text;
  }
  const menusOf = DOLMET_EDITIONS[code];
  fillMenu(source, menusOf.sources, menusOf.defaultSource);
  fillMenu(target, menusOf.targets, menusOf.defaultTarget);
  showFallback();
}

// The command line's option word and arguments for the form's settings:
// both digits, m, v (no listing), s (the page never pauses), r and its range.
function commandArguments() {
  let word = "-" + source.value + target.value;
  if (menus.checked) word += "m";
  if (!listing.checked) word += "v";
  word += "s";
  const rangeText = range.value.trim();
  if (rangeText === "") return [word];
  return [word + "r", rangeText];
}

function addResult(file) {
  const result = document.createElement("article");
  result.className = "result";
  result.dataset.state = "working";
  const heading = document.createElement("h3");
  heading.className = "name";
  heading.textContent = file.name;
  const status = document.createElement("p");
  status.className = "status";
  status.setAttribute("role", "status");
  status.lang = "en";
  status.textContent = WORKING;
  const bar = document.createElement("progress");
  bar.max = 100;
  bar.value = 0;
  bar.setAttribute("aria-label", texts.progress + file.name);
  const report = document.createElement("pre");
  report.className = "report";
  report.tabIndex = 0;
  report.setAttribute("aria-label", texts.report + file.name);
  result.append(heading, status, bar, report);
  results.append(result);
  return { result, status, bar, report };
}

function finish(job, message) {
  const { result, status, bar, report } = job;
  // A terminal sounds the bell (an unknown version, English used instead)
  // and shows nothing for it; the page says it in its note above.
  report.textContent = message.report.replaceAll("\x07", "");
  bar.value = 100;
  if (message.status === 0 && message.target) {
    result.dataset.state = "done";
    status.lang = "en";
    status.textContent = DONE;
    const url = URL.createObjectURL(
      new Blob([message.target.bytes], { type: "application/octet-stream" })
    );
    urls.push(url);
    const link = document.createElement("a");
    link.className = "download";
    link.href = url;
    link.download = message.target.name;
    link.textContent = texts.download + message.target.name;
    result.append(link);
  } else {
    result.dataset.state = "failed";
    status.lang = edition.value;
    status.textContent = message.outcome || texts.stopped + (message.error ?? "");
    bar.hidden = true;
  }
}

function jobEnded() {
  running -= 1;
  if (running === 0) button.disabled = false;
}

const worker = new Worker("worker.js");
worker.onmessage = (event) => {
  const message = event.data;
  if (message.type === "ready") {
    ready = true;
    state.textContent = texts.ready;
    return;
  }
  if (message.type === "broken") {
    state.textContent = texts.broken + message.error;
    return;
  }
  const job = pending.get(message.id);
  if (!job) return;
  if (message.type === "progress") {
    job.bar.value = message.percent;
  } else if (message.type === "result") {
    pending.delete(message.id);
    finish(job, message);
    jobEnded();
  }
};
worker.onerror = (event) => {
  state.textContent = texts.broken + (event.message || "");
};

async function translate(files) {
  for (const url of urls.splice(0)) URL.revokeObjectURL(url);
  results.replaceChildren();
  const args = commandArguments();
  const code = edition.value;
  running = files.length;
  button.disabled = true;
  // Each worksheet's result is shown at once; the worker runs them in turn.
  const jobs = files.map((file) => ({ file, id: nextId++, elements: addResult(file) }));
  for (const { file, id, elements } of jobs) {
    pending.set(id, elements);
    let bytes;
    try {
      bytes = await file.arrayBuffer();
    } catch (error) {
      pending.delete(id);
      finish(elements, { status: -1, report: "", error: String(error) });
      jobEnded();
      continue;
    }
    worker.postMessage({ type: "job", id, edition: code, args, name: file.name, bytes }, [bytes]);
  }
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  // Jobs asked for before the module is loaded wait for it in the worker.
  if (running > 0) return;
  const files = Array.from(fileInput.files);
  if (files.length === 0) {
    state.textContent = texts.noFiles;
    fileInput.focus();
    return;
  }
  state.textContent = ready ? "" : texts.loading;
  translate(files);
});

edition.addEventListener("change", applyEdition);
source.addEventListener("change", showFallback);
target.addEventListener("change", showFallback);

// Worksheets dropped anywhere on the page are chosen as if picked in the
// file input (a browser would otherwise open a dropped file in place of
// the page); the box shows where they go.
for (const name of ["dragenter", "dragover"]) {
  document.addEventListener(name, (event) => {
    event.preventDefault();
    drop.classList.add("over");
  });
}
document.addEventListener("dragleave", (event) => {
  if (event.relatedTarget === null) drop.classList.remove("over");
});
document.addEventListener("drop", (event) => {
  event.preventDefault();
  drop.classList.remove("over");
  if (event.dataTransfer && event.dataTransfer.files.length > 0) {
    fileInput.files = event.dataTransfer.files;
    fileInput.focus();
  }
});

applyEdition();
