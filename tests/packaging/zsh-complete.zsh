#!/usr/bin/env zsh
# Prints the words zsh's completion offers at the end of each command line given, one a line,
# each line's words followed by a line "<end>".
# Usage: zsh-complete.zsh FUNCTION_DIR LINE...
# Completion runs only inside the line editor, so an interactive zsh on a pseudo-terminal is given
# each line and a Tab; a wrapper around compadd prints each word it is asked to add.
zmodload zsh/zpty
local dir=$1 query out
shift
zpty shell zsh -f -i
# The completion system's core only: scanning every completion function would take seconds.
zpty -w shell "PROMPT= RPROMPT=; fpath=(${(q)dir} \${(M)fpath:#*/Completion(|/Base|/Unix|/Zsh)});
  autoload -U compinit; compinit -u -D; bindkey -e"
# compadd calls that only collect (-O, -A, -D) are the completion system's own bookkeeping.
zpty -w shell 'compadd() { if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi;
  local -a found; builtin compadd -O found "$@"; print -rl -- "<""word>"${^found}; builtin compadd "$@" }'
zpty -w shell '_complete_and_report() { _main_complete; print -r -- "<""done>" };
  zle -C complete-and-report complete-word _complete_and_report; bindkey "^I" complete-and-report'
for query in "$@"; do
  # Ctrl+U clears what the last completion left on the line.
  zpty -w -n shell $'\C-u'"$query"$'\t'
  while zpty -r shell out; do
    out=${out%$'\n'}; out=${out%$'\r'}
    [[ $out == *'<done>'* ]] && break
    [[ $out == *'<word>'* ]] && print -r -- ${out#*'<word>'}
  done
  print -r -- '<end>'
done
zpty -d shell
