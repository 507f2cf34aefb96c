"""Checks the installed bash, zsh and fish completions against the programs' own --help: at each
place a usage line names commands, options or values, every shell offers every one of them.
Usage: check-completions.py BIN_DIR SHARE_DIR"""
import itertools
import re
import subprocess
import sys
from pathlib import Path

OPTION = re.compile(r"(?<![\w-])--?[a-z][a-z-]*")
# "--format png|svg|tree": an option and the values it takes (placeholders such as FILE|- are
# upper case and name no values).
VALUES = re.compile(r"(?<![\w-])(--?[a-z][a-z-]*) ([a-z0-9]+(?:\|[a-z0-9]+)+)\b")

bin_dir, share = Path(sys.argv[1]), Path(sys.argv[2])
here = Path(__file__).parent


def expectations(program, help_text):
    """(words before the cursor, start of the word being completed, words that must be offered)"""
    lines = help_text.splitlines()
    listed = {OPTION.match(line.strip()).group() for line in lines if re.match(r"\s+-", line)}
    cases = [([program], "-", {"--help", "--version"})]
    commands = set()
    for line in lines:
        usage = re.match(r"\s*(?:Usage|or):\s+(\S+)\s*(.*)", line)
        if not usage:
            continue
        rest = usage.group(2)
        words = list(itertools.takewhile(lambda w: not w.startswith(("[", "-")), rest.split()))
        prefix = [program] + words
        commands.update(words[:1])
        options = set(OPTION.findall(rest)) | (listed if "[OPTION]" in rest else set())
        if options:
            cases.append((prefix, "-", options))
        for option, values in VALUES.findall(rest):
            cases.append((prefix + [option], "", set(values.split("|"))))
    if commands:
        cases.append(([program], "", commands))
    return cases


def bash_offers(program, words, current):
    script = share / "bash-completion/completions" / program
    run = f"""source "$1"; shift; spec=$(complete -p "$1"); function=${{spec#*-F }}; function=${{function%% *}}
              COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${{#COMP_LINE}}
              "$function" "$1" "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD - 1]}}" 2>/dev/null
              printf '%s\\n' "${{COMPREPLY[@]}}" """
    result = subprocess.run(["bash", "-c", run, "bash", script, *words, current],
                            capture_output=True, text=True, check=True)
    return set(result.stdout.split())


def fish_offers(program, words, current):
    script = share / "fish/vendor_completions.d" / f"{program}.fish"
    line = " ".join(words + [current])
    result = subprocess.run(["fish", "--no-config", "-c", "source $argv[1]; complete -C $argv[2]", script, line],
                            capture_output=True, text=True, check=True)
    return {entry.split("\t")[0] for entry in result.stdout.splitlines()}


def zsh_offers_all(cases):
    """zsh completes only in its line editor: one session answers every case."""
    lines = [" ".join(words + [current]) for words, current, _ in cases]
    result = subprocess.run(["zsh", "-f", here / "zsh-complete.zsh", share / "zsh/vendor-completions", *lines],
                            capture_output=True, text=True, check=True, timeout=120)
    answers = result.stdout.split("<end>\n")
    return [set(answer.split()) for answer in answers[: len(cases)]]


failures = []
for program in ("brenvo-share", "brenvo-widgets", "brenvo-defaults"):
    help_text = subprocess.run([bin_dir / program, "--help"], capture_output=True, text=True, check=True).stdout
    cases = expectations(program, help_text)
    zsh_answers = zsh_offers_all(cases)
    for (words, current, expected), zsh_answer in zip(cases, zsh_answers):
        line = " ".join(words + [current])
        for shell, offered in (("bash", bash_offers(program, words, current)),
                               ("fish", fish_offers(program, words, current)), ("zsh", zsh_answer)):
            if missing := expected - offered:
                failures.append(f"{shell} does not offer {' '.join(sorted(missing))} after '{line}'")

print("\n".join(failures) or "completions offer every command, option and value of the help")
sys.exit(1 if failures else 0)
