"""The page's content security policy: what the page may load, run and contact, written into the page itself.

Nothing beyond the page's own inline code, allowed by the hash of its text, its WebAssembly, and the pictures and
the font that it holds as data; no connection to anyone. The site's copy of the page may also load its own manifest
and offline worker, and the icons that the manifest names, from where it is served.
"""
import base64
import hashlib
import re

# Elements whose text a browser runs or applies: the scripts without a type, and the style sheets. The page's data
# lies in scripts of other types, which no browser runs, and which no policy governs.
RUN = re.compile(r"<script>(.*?)</script>", re.S)
STYLE = re.compile(r"<style>(.*?)</style>", re.S)
# The policy's own element, on a line of its own in the page's head.
ELEMENT = re.compile(r'^<meta http-equiv="Content-Security-Policy" content="([^"]*)">$', re.M)


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def for_file(page):
    """The policy of the one-file page, for the page's text as it will be written (its own element aside)."""
    scripts = [digest(text) for text in RUN.findall(page)]
    styles = [digest(text) for text in STYLE.findall(page)]
    directives = [
        ["default-src", "'none'"],
        ["script-src", *scripts, "'wasm-unsafe-eval'"],
        ["style-src", *styles],
        ["img-src", "data:", "blob:"],
        ["font-src", "data:"],
        ["connect-src", "'none'"],
        ["base-uri", "'none'"],
        ["form-action", "'none'"],
    ]
    return "; ".join(" ".join(directive) for directive in directives)


def for_site(policy):
    """The one-file page's policy widened by what the site adds: its manifest, its offline worker and its icons."""
    directives = [directive.split(" ") for directive in policy.split("; ")]
    for directive in directives:
        if directive[0] == "img-src":
            directive.insert(1, "'self'")
    directives += [["manifest-src", "'self'"], ["worker-src", "'self'"]]
    return "; ".join(" ".join(directive) for directive in directives)
