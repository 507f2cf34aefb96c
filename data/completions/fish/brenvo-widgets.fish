# fish completion for brenvo-widgets
set -l commands list timeline snapshot render status show
set -l none "not __fish_seen_subcommand_from $commands"
complete -c brenvo-widgets -f
complete -c brenvo-widgets -n $none -a list -d 'Name the widgets'
complete -c brenvo-widgets -n $none -a timeline -d 'Show the entries the desktop would show'
complete -c brenvo-widgets -n $none -a snapshot -d 'Show the snapshot of the widget gallery'
complete -c brenvo-widgets -n $none -a render -d 'Draw the widgets to PNG, SVG or a view tree'
complete -c brenvo-widgets -n $none -a status -d 'Print the widget as a status-bar line'
complete -c brenvo-widgets -n $none -a show -d 'Open the window with both widgets'
complete -c brenvo-widgets -n $none -l help -d 'Print the help and end'
complete -c brenvo-widgets -n $none -l version -d 'Print the version and end'

complete -c brenvo-widgets -n '__fish_seen_subcommand_from list timeline snapshot' -l json -d 'Print JSON'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from timeline snapshot render status' -l kind -x -a 'BrenvoGarden BrenvoStreak' -d 'The widget'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from timeline snapshot render' -l preview -d 'Ask as the widget gallery does'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from render' -l request -x -a 'placeholder snapshot timeline' -d 'What is drawn'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from render' -l appearance -x -a 'light dark' -d 'Light or dark'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from render' -l scale -x -a '1 2 3 4 5 6 7 8' -d 'Pixels per point'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from render' -l format -x -a 'png svg tree' -d 'The file format'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from render' -s o -r -F -d 'The folder, or with --kind the file, written'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from status' -l format -x -a 'text waybar i3blocks' -d 'The line format'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from status' -l watch -d 'Print a new line at every change'
complete -c brenvo-widgets -n '__fish_seen_subcommand_from status' -l next -d 'Wait for the first change, print it and end'
