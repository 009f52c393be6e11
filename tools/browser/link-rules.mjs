// What a download manager should receive from a browser's document.links:
// the rules Linkhaul applies after reading the links, applied to the list
// browser-links.mjs prints.

// Schemes a download manager cannot fetch.
const UNFETCHABLE = new Set(['mailto:', 'tel:', 'sms:', 'data:', 'blob:', 'about:']);

function parse(address, base) {
  try {
    return new URL(address, base);
  } catch {
    return null;
  }
}

function withoutFragment(url) {
  const copy = new URL(url.href);
  copy.hash = '';
  return copy.href;
}

// The first '...' or "..." literal of a javascript: href, with \' \" and \\
// unescaped; null when there is none.
export function scriptAddress(raw) {
  const colon = raw.indexOf(':');
  const code = raw.slice(colon + 1);
  const open = code.search(/['"]/);
  if (open < 0) return null;
  const quote = code[open];
  let literal = '';
  for (let i = open + 1; i < code.length; ++i) {
    const c = code[i];
    if (c === quote) return literal;
    if (c === '\\' && i + 1 < code.length && '\'"\\'.includes(code[i + 1])) {
      literal += code[++i];
    } else {
      literal += c;
    }
  }
  return null; // never closed
}

// The text a manager gets: the element's text (an area's alt); when empty,
// the title; when that is empty too, the alt of the anchor's first img.
export function linkText(link) {
  const own = link.tag === 'area' ? link.alt : link.text;
  if (own) return own;
  if (link.title) return link.title;
  return link.tag === 'a' ? link.alt : '';
}

// Why a manager should not get url (a URL) from the page at pageUrl: "the
// page itself" (apart from the fragment), its scheme ("mailto:", ...), or
// null when it should.
function skipReason(url, pageUrl) {
  if (UNFETCHABLE.has(url.protocol) || url.protocol === 'javascript:') return url.protocol;
  if (withoutFragment(url) === withoutFragment(new URL(pageUrl))) return 'the page itself';
  return null;
}

// skipReason for an address Linkhaul handed over.
export function rejectedBecause(href, pageUrl) {
  const url = parse(href);
  return url ? skipReason(url, pageUrl) : 'not a URL';
}

// The browser's links as (href, text) pairs, in page order, as Linkhaul
// should hand them over for the page at pageUrl whose base URL is base.
export function expectedLinks(links, pageUrl, base) {
  const out = [];
  for (const link of links) {
    // a.href is the attribute as written when it does not resolve.
    let url = parse(link.href);
    if (url && url.protocol === 'javascript:') {
      const literal = scriptAddress(link.raw ?? '');
      url = literal === null ? null : parse(literal, base);
    }
    if (!url || skipReason(url, pageUrl)) continue;
    out.push({ href: url.href, text: linkText(link) });
  }
  return out;
}
