#!/usr/bin/env python3
"""Keeps every language file in the English file's layout.

    python3 tools/localization/sync_languages.py [--add TABLE.json] [ROOT]

Rewrites content/Localization/Localization_<Lang>.xml for every language file there: the English
file's comments, blank lines and key order, each key with the language's own text. Texts come from
the language file itself, else from the --add table ({"French": {"KEY": "text", ...}, ...}; "\\n"
written as in the files). A key with no text anywhere is left out and listed, so --check-content
names it too; the exit code is 1 then. French texts get a no-break space before "!", "?", ":" and
";" so a line never starts with one.
"""
import json
import os
import sys

NBSP = '\u00a0'


def parse(text):
    table = {}
    for line in text.split('\n'):
        if len(line) <= 2 or line.startswith('//'):
            continue
        entry = line.replace(' = ', '=')
        if '=' not in entry:
            continue
        key, value = entry.split('=', 1)
        table.setdefault(key, value)
    return table


def french(text):
    for mark in '!?:;':
        text = text.replace(' ' + mark, NBSP + mark)
    return text


def main(argv):
    add = {}
    args = list(argv)
    if '--add' in args:
        i = args.index('--add')
        with open(args[i + 1], encoding='utf-8') as f:
            add = json.load(f)
        del args[i:i + 2]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..')
    folder = os.path.join(root, 'content', 'Localization')
    with open(os.path.join(folder, 'Localization.xml'), encoding='utf-8') as f:
        english = f.read().split('\n')
    languages = sorted(n[len('Localization_'):-len('.xml')] for n in os.listdir(folder)
                       if n.startswith('Localization_') and n.endswith('.xml'))
    languages += [l for l in add if l not in languages]
    missing_any = False
    for lang in languages:
        path = os.path.join(folder, 'Localization_%s.xml' % lang)
        old = ''
        if os.path.exists(path):
            with open(path, encoding='utf-8') as f:
                old = f.read()
        own = parse(old)
        # The file's own opening comment block stays; English's is used for a new file.
        header = []
        for line in old.split('\n'):
            if not line.startswith('//'):
                break
            header.append(line)
        if not header:
            header = ['// Veldaro texts, %s.' % lang]
        extra = add.get(lang, {})
        out, missing = list(header), []
        opening = next((i for i, line in enumerate(english) if not line.startswith('//')), len(english))
        for line in english[opening if len(header) > 1 else 1:]:
            if len(line) <= 2 or line.startswith('//') or '=' not in line:
                out.append(line)
                continue
            key = line.replace(' = ', '=').split('=', 1)[0]
            text = own.get(key, extra.get(key))
            if text is None:
                missing.append(key)
                continue
            if lang == 'French':
                text = french(text)
            out.append(key + ' = ' + text)
        with open(path, 'w', encoding='utf-8') as f:
            f.write('\n'.join(out))
        if missing:
            missing_any = True
            print('%s: no text for %s' % (lang, ', '.join(missing)))
    return 1 if missing_any else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
