// Writes glossary.tsv, the bundled Thai-English sample dictionary, from the Thai and English data
// of the Unicode CLDR: the Thai names of languages, territories, scripts, currencies, emoji and
// symbols, and Thai emoji keywords, with their English equivalents and codes.
//
//   npm install && node make-glossary.mjs
//
// The headword index holds exactly 4359 headwords, so the list is filled to exactly that many:
// every name first, then the keywords shared by the most emoji.

import { readFileSync, writeFileSync } from 'node:fs';

const HEADWORD_COUNT = 4359;
const MAX_HEADWORD_BYTES = 40;
const MAX_NAMES_PER_KEYWORD = 30;
const CLDR_VERSION = JSON.parse(readFileSync(new URL('node_modules/cldr-localenames-full/package.json', import.meta.url))).version;

const DEFAULT_HEADWORD = 'กกุธานที';
const DEFAULT_MEANING = [
  'แม่น้ำกกุธา (Pali: Kakuttha), the river Kakuttha',
  'แม่น้ำในชมพูทวีปสมัยพุทธกาล อยู่ระหว่างเมืองปาวากับเมืองกุสินารา ในการเสด็จครั้งสุดท้าย '
    + 'พระพุทธเจ้าเสด็จลงสรงและเสวยน้ำในแม่น้ำนี้ แล้วเสด็จไปประทับพักที่สวนมะม่วง '
    + 'ตามที่เล่าไว้ในมหาปรินิพพานสูตร',
  'A river of ancient India between Pava and Kusinara. On his last journey the Buddha bathed in it '
    + 'and drank its water, then rested in a mango grove, as told in the Mahaparinibbana Sutta '
    + '(Digha Nikaya 16).',
].join('\n');

// --- Code page 874 -------------------------------------------------------------------------------

// The characters code page 874 holds besides ASCII and the Thai block.
const CP874_PUNCTUATION = '\u00A0\u20AC\u2026\u2018\u2019\u201C\u201D\u2022\u2013\u2014';
const isThaiLetter = (c) => (c >= '\u0E01' && c <= '\u0E3A') || (c >= '\u0E3F' && c <= '\u0E5B');
const fitsCodePage874 = (c) => (c >= ' ' && c <= '~') || isThaiLetter(c) || CP874_PUNCTUATION.includes(c);
// A Thai word starts with a consonant or with a vowel written before one.
const startsThaiWord = (text) => /^[\u0E01-\u0E2E\u0E40-\u0E44]/.test(text);

function isHeadword(text) {
  return startsThaiWord(text) && [...text].every(fitsCodePage874) && text.length <= MAX_HEADWORD_BYTES;
}

// English names carry accents that code page 874 lacks: keep the base letters.
const LATIN_SUBSTITUTES = { 'ʼ': '’', 'ʻ': '‘', 'ø': 'o', 'Ø': 'O', 'æ': 'ae', 'Æ': 'AE', 'ß': 'ss', 'đ': 'd', 'Đ': 'D', 'ł': 'l', 'Ł': 'L', 'ı': 'i' };

function toCodePage874(text) {
  const folded = [...text.normalize('NFD').replace(/[\u0300-\u036F]/g, '')]
    .map((c) => LATIN_SUBSTITUTES[c] ?? c)
    .join('')
    .normalize('NFC');
  const misfit = [...folded].find((c) => !fitsCodePage874(c));
  if (misfit) {
    throw new Error(`"${text}" has ${codePoints(misfit)}, which code page 874 cannot hold`);
  }
  return folded;
}

const codePoints = (text) =>
  [...text].map((c) => 'U+' + c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')).join(' ');

// --- CLDR data -----------------------------------------------------------------------------------

const readJson = (path) => JSON.parse(readFileSync(new URL(`node_modules/${path}`, import.meta.url)));
const localeNames = (locale, kind) =>
  readJson(`cldr-localenames-full/main/${locale}/${kind}.json`).main[locale].localeDisplayNames[kind];
const currencyNames = (locale) => {
  const currencies = readJson(`cldr-numbers-full/main/${locale}/currencies.json`).main[locale].numbers.currencies;
  return Object.fromEntries(Object.entries(currencies).map(([code, c]) => [code, c.displayName]));
};
const annotations = (locale) => readJson(`cldr-annotations-full/annotations/${locale}/annotations.json`).annotations.annotations;
const derivedAnnotations = (locale) =>
  readJson(`cldr-annotations-derived-full/annotationsDerived/${locale}/annotations.json`).annotationsDerived.annotations;

// "CD-alt-variant" is the variant name of CD.
const displayCode = (key) => key.replace(/-alt-(\w+)$/, ' ($1 form)');

const NAME_KINDS = [
  { thai: 'ชื่อภาษา', english: 'language name', codeLabel: 'รหัส (code)', names: (l) => localeNames(l, 'languages') },
  { thai: 'ชื่อประเทศหรือดินแดน', english: 'country or territory name', codeLabel: 'รหัส (code)', names: (l) => localeNames(l, 'territories') },
  { thai: 'ชื่ออักษร', english: 'script name', codeLabel: 'รหัส (code)', names: (l) => localeNames(l, 'scripts') },
  { thai: 'ชื่อสกุลเงิน', english: 'currency name', codeLabel: 'รหัส (code)', names: currencyNames },
];

// A name in a locale, or the name of the base key for an alternative form the locale lacks.
const englishFor = (names, key) => names[key] ?? names[key.replace(/-alt-\w+$/, '')];

function* localeNameSenses() {
  for (const kind of NAME_KINDS) {
    const thai = kind.names('th');
    const english = kind.names('en');
    for (const [key, thaiName] of Object.entries(thai)) {
      const lines = [toCodePage874(englishFor(english, key) ?? key), `${kind.thai} (${kind.english}), ${kind.codeLabel} ${displayCode(key)}`];
      yield { headword: thaiName, lines };
    }
  }
}

const isEmoji = (character) => /^\p{RGI_Emoji}$/v.test(character) || /^\p{RGI_Emoji}$/v.test(character + '\uFE0F');
// Skin-tone variants repeat their base emoji's name and keywords.
const hasSkinTone = (character) => /\p{Emoji_Modifier}/u.test(character);

function emojiList() {
  const english = { ...annotations('en'), ...derivedAnnotations('en') };
  const thai = [...Object.entries(annotations('th')), ...Object.entries(derivedAnnotations('th'))];
  return thai
    .filter(([character]) => !hasSkinTone(character))
    .map(([character, data]) => ({
      character,
      name: data.tts[0],
      englishName: toCodePage874(english[character]?.tts[0] ?? ''),
      keywords: data.default ?? [],
    }));
}

function emojiNameSense(emoji) {
  const kind = isEmoji(emoji.character) ? 'ชื่ออีโมจิ (emoji name)' : 'ชื่อสัญลักษณ์ (symbol name)';
  return { headword: emoji.name, lines: [emoji.englishName, `${kind}, จุดรหัส (code point) ${codePoints(emoji.character)}`] };
}

function keywordSense(keyword, emojis) {
  const shown = emojis.slice(0, MAX_NAMES_PER_KEYWORD);
  const lines = ['คำสำคัญของอีโมจิ (emoji keyword) ของ:'];
  for (const e of shown) lines.push(`- ${toCodePage874(e.name)} (${e.englishName}, ${codePoints(e.character)})`);
  if (emojis.length > shown.length) lines.push(`และอีก ${emojis.length - shown.length} รายการ (and ${emojis.length - shown.length} more)`);
  return { headword: keyword, lines };
}

// --- The glossary --------------------------------------------------------------------------------

const collator = new Intl.Collator('th');
// Thai dictionary order; the code point order only separates texts the collation calls equal.
const thaiOrder = (a, b) => collator.compare(a, b) || (a < b ? -1 : a > b ? 1 : 0);

class Glossary {
  senses = new Map(); // headword -> list of senses, each a list of lines

  add({ headword, lines }) {
    if (!isHeadword(headword)) return;
    if (!this.senses.has(headword)) this.senses.set(headword, []);
    this.senses.get(headword).push(lines);
  }

  has(headword) {
    return this.senses.has(headword);
  }

  get size() {
    return this.senses.size;
  }

  toTsv() {
    const header = [
      `# Sarovin Dictionary sample: a Thai-English glossary of ${this.size} headwords.`,
      `# Made by make-glossary.mjs from the Unicode CLDR ${CLDR_VERSION} (Unicode License v3, see LICENSE-CLDR.txt).`,
      '# headword TAB meaning; in the meaning \\n is a line break and \\\\ a backslash.',
    ];
    const rows = [...this.senses.keys()].sort(thaiOrder).map((headword) => {
      const meaning = this.senses.get(headword).map((lines) => lines.join('\n')).join('\n\n');
      return `${headword}\t${escapeMeaning(meaning)}`;
    });
    return [...header, ...rows].join('\n') + '\n';
  }
}

const escapeMeaning = (text) => text.replaceAll('\\', '\\\\').replaceAll('\n', '\\n');

function keywordIndex(emojis) {
  const index = new Map();
  for (const emoji of emojis) {
    for (const keyword of emoji.keywords) {
      if (!index.has(keyword)) index.set(keyword, []);
      index.get(keyword).push(emoji);
    }
  }
  return index;
}

function makeGlossary() {
  const glossary = new Glossary();
  glossary.add({ headword: DEFAULT_HEADWORD, lines: [DEFAULT_MEANING] });
  for (const sense of localeNameSenses()) glossary.add(sense);
  const emojis = emojiList();
  for (const emoji of emojis) glossary.add(emojiNameSense(emoji));
  if (glossary.size > HEADWORD_COUNT) throw new Error(`${glossary.size} names already exceed ${HEADWORD_COUNT} headwords`);

  // A keyword that is already a headword adds its sense there; new keywords fill the remaining
  // slots, those shared by the most emoji first.
  const keywords = [...keywordIndex(emojis)].sort(([a, ea], [b, eb]) => eb.length - ea.length || thaiOrder(a, b));
  for (const [keyword, keywordEmojis] of keywords) {
    if (isHeadword(keyword) && (glossary.has(keyword) || glossary.size < HEADWORD_COUNT)) {
      glossary.add(keywordSense(keyword, keywordEmojis));
    }
  }
  if (glossary.size !== HEADWORD_COUNT) throw new Error(`only ${glossary.size} headwords, ${HEADWORD_COUNT} needed`);
  return glossary;
}

writeFileSync(new URL('glossary.tsv', import.meta.url), makeGlossary().toTsv());
