# fish completion for brenvo-defaults
function __brenvo_defaults_at
    # Whether the word being completed is the Nth after the program name.
    test (count (commandline -opc)) -eq $argv[1]
end

function __brenvo_defaults_suites
    set -l containers (set -q XDG_DATA_HOME; and echo $XDG_DATA_HOME; or echo $HOME/.local/share)/group-containers
    for suite in $containers/*/
        basename $suite
    end
end

complete -c brenvo-defaults -f
complete -c brenvo-defaults -n '__brenvo_defaults_at 1' -a read -d 'Print a value or every key'
complete -c brenvo-defaults -n '__brenvo_defaults_at 1' -a write -d 'Store a value'
complete -c brenvo-defaults -n '__brenvo_defaults_at 1' -a delete -d 'Remove a key or every key'
complete -c brenvo-defaults -n '__brenvo_defaults_at 1' -l help -d 'Print the help and end'
complete -c brenvo-defaults -n '__brenvo_defaults_at 1' -l version -d 'Print the version and end'
complete -c brenvo-defaults -n '__brenvo_defaults_at 2' -a '(__brenvo_defaults_suites)'

set -l type '__fish_seen_subcommand_from write; and __brenvo_defaults_at 4'
complete -c brenvo-defaults -n $type -o string -x -d 'Store a string'
complete -c brenvo-defaults -n $type -o data -x -d 'Store bytes given in hexadecimal'
complete -c brenvo-defaults -n $type -o data-file -r -d 'Store the bytes of a file (- for standard input)'
complete -c brenvo-defaults -n $type -o array -x -d 'Store an array of strings'
complete -c brenvo-defaults -n $type -o int -x -d 'Store an integer'
complete -c brenvo-defaults -n $type -o float -x -d 'Store a number'
complete -c brenvo-defaults -n $type -o bool -x -d 'Store true or false'
complete -c brenvo-defaults -n '__fish_prev_arg_in -bool' -a 'true false'
complete -c brenvo-defaults -n '__fish_prev_arg_in -data-file' -F
