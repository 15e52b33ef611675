#!/usr/bin/env python3
"""Checks the translation files against the program's source texts.

Every message of resources/translations/*.ts must name a text that the program passes to the
translation in that context; otherwise the entry is dead and the text it meant stays untranslated
(a typo, a changed source text, a wrong context). lupdate finds the texts of tr() and
QCoreApplication::translate() and of the forms; the few helpers of the form
    QString name(const char *text) { return QCoreApplication::translate("Context", text); }
are read here. Each message is also checked for a translation, for being unique across the files
and for keeping the %1 placeholders of its source text. With --complete <folder>, every text the
program passes to the translation from that folder must have a translation too (one that reads
as its source when the source is German already), so no text of it shows untranslated.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

STRING = r'"(?:[^"\\\n]|\\.)*"'
HELPER = re.compile(
    r'QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+'
    r'QCoreApplication::translate\(\s*"(\w+)"\s*,\s*\2\s*\)\s*;\s*\}')
ESCAPES = {'n': '\n', 't': '\t', '"': '"', "'": "'", '\\': '\\', '?': '?'}


def unquote(literals):
    """The text of adjacent C++ string literals."""
    text = ''
    for literal in re.findall(STRING, literals):
        body = literal[1:-1]
        i = 0
        while i < len(body):
            if body[i] != '\\':
                text += body[i]
                i += 1
            elif body[i + 1] == 'u':
                text += chr(int(body[i + 2:i + 6], 16))
                i += 6
            else:
                text += ESCAPES[body[i + 1]]
                i += 2
    return text


def messages(ts_file):
    for context in ET.parse(ts_file).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            yield name, message.findtext('source') or '', translation


def extracted_texts(lupdate, src):
    """The (context, source) pairs lupdate finds under the folder."""
    with tempfile.TemporaryDirectory() as folder:
        extracted = os.path.join(folder, 'program.ts')
        subprocess.run([lupdate, '-silent', '-no-obsolete', '-locations', 'none', src, '-ts', extracted],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return {(context, source) for context, source, _ in messages(extracted)}


# A form whose uic runs with "--tr <function>" passes its texts to that function, which
# translates them in a context of its own; lupdate lists them under the form's class.
FORM_TR = re.compile(r'set_source_files_properties\(([^)]*?)PROPERTIES\s+AUTOUIC_OPTIONS\s+"--tr;(\w+)[^"]*"\)')
TR_FUNCTION = r'QString\s+{}\s*\(\s*const\s+char\s*\*\s*\w+\s*,\s*const\s+char\s*\*\s*\w+\s*\)\s*\{{\s*return\s+' \
              r'QCoreApplication::translate\(\s*"(\w+)"'


def form_contexts(src, contents):
    """The context each such form's class translates in."""
    contexts = {}
    for root, _, names in os.walk(src):
        if 'CMakeLists.txt' not in names:
            continue
        cmake = open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8').read()
        for match in FORM_TR.finditer(cmake):
            function = re.compile(TR_FUNCTION.format(match.group(2)))
            context = next((m.group(1) for content in contents for m in function.finditer(content)), None)
            for form in re.findall(r'[\w/]+\.ui', match.group(1)):
                ui = ET.parse(os.path.join(root, form)).getroot()
                if context:
                    contexts[ui.findtext('class')] = context
    return contexts


def program_texts(lupdate, src):
    texts = extracted_texts(lupdate, src)
    files = [os.path.join(root, name) for root, _, names in os.walk(src) for name in names
             if name.endswith(('.cpp', '.h'))]
    contents = [open(path, encoding='utf-8').read() for path in files]
    contexts = form_contexts(src, contents)
    texts = {(contexts.get(context, context), source) for context, source in texts}
    # A helper named tr stands in for the class's own tr(); lupdate reads its calls already.
    helpers = {match.group(1): match.group(3) for content in contents for match in HELPER.finditer(content)
               if match.group(1) != 'tr'}
    for name, context in helpers.items():
        call = re.compile(r'\b' + name + r'\(\s*((?:' + STRING + r'\s*)+)\)')
        for content in contents:
            texts.update((context, unquote(match.group(1))) for match in call.finditer(content))
    return texts


# Texts Qt itself passes to the translation: the standard buttons of dialogs and message boxes.
QT_OWN_TEXTS = {('QPlatformTheme', text) for text in (
    'OK', 'Cancel', '&Yes', '&No', 'Yes to &All', 'N&o to All', 'Save', 'Save All', 'Discard',
    'Close', 'Close without Saving', 'Apply', 'Open', 'Reset', 'Restore Defaults', 'Help', 'Abort',
    'Retry', 'Ignore')}


def placeholders(text):
    return sorted(re.findall(r'%\d+|%n', text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--lupdate', required=True)
    parser.add_argument('--src', required=True)
    parser.add_argument('--ts-dir', required=True)
    parser.add_argument('--complete', action='append', default=[],
                        help='a source folder whose every translated text needs a translation')
    args = parser.parse_args()

    texts = program_texts(args.lupdate, args.src) | QT_OWN_TEXTS
    faults = []
    seen = {}
    ts_files = sorted(glob.glob(os.path.join(args.ts_dir, '*.ts')))
    for ts_file in ts_files:
        for context, source, translation in messages(ts_file):
            where = f'{os.path.basename(ts_file)}: {context}: {source!r}'
            if (context, source) not in texts:
                faults.append(f'{where} is no source text of the program in this context')
            if (context, source) in seen:
                faults.append(f'{where} is translated in {seen[(context, source)]} too')
            seen[(context, source)] = os.path.basename(ts_file)
            # A plural text carries one translation per plural form.
            forms = [form.text for form in translation.iter('numerusform')] if translation is not None else []
            shown = forms or [translation.text if translation is not None else None]
            if not all(shown) or translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
                faults.append(f'{where} has no finished translation')
            for text in shown:
                if text and placeholders(text) != placeholders(source):
                    faults.append(f'{where} and its translation {text!r} differ in their placeholders')
    for folder in args.complete:
        for context, source in sorted(extracted_texts(args.lupdate, folder) - seen.keys()):
            faults.append(f'{os.path.relpath(folder, args.src)}: {context}: {source!r} has no translation')
    for fault in faults:
        print(fault)
    print(f'{len(seen)} translations in {len(ts_files)} files checked against {len(texts)} source texts')
    return 1 if faults or not seen else 0


if __name__ == '__main__':
    sys.exit(main())
