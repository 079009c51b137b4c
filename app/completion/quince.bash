# bash completion for quince, quince-vga and quince-render: the options
# (short ones too), nothing after an option that takes a number, and names:
# for quince and quince-vga only folders, art files and archives, for
# quince-render every file (its FILE may have any name with --text or
# --ansi, and --png OUT.png, --play OUT.gif and --png-dir OUTDIR are new).

# Whether a name is one quince lists: a text or ANSI art extension anywhere in
# it, another format's or an archive's ending, in any case.
_quince_lists()
{
    local name=${1,,}
    case $name in
        *.ans* | *.asc* | *.nfo* | *.diz* | *.txt* | *.cpp*) return 0 ;;
        *?.xb | *?.bin | *?.adf | *?.idf | *?.tnd | *?.pcb | *?.avt | *?.rip) return 0 ;;
        *.zip | *.7z | *.rar | *.lha | *.lzh | *.arj | *.tar | *.tgz | *.tar.gz | *.tar.bz2 | *.tar.xz) return 0 ;;
    esac
    return 1
}

_quince_complete()
{
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD-1]}
    local options=$1 numbers=$2 art_only=$3
    COMPREPLY=()
    # A number is the user's to type.
    if [[ $COMP_CWORD -gt 0 && " $numbers " == *" $previous "* ]]; then
        return
    fi
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return
    fi
    compopt -o filenames 2>/dev/null
    local name
    while IFS= read -r name; do
        if [[ -z $art_only || -d $name ]] || _quince_lists "$name"; then
            COMPREPLY+=("$name")
        fi
    done < <(compgen -f -- "$current")
}

_quince() { _quince_complete '--columns --font --list-fonts --pixels --slide-limit --help --version -h -V' '--columns --slide-limit' art; }
_quince_vga() { _quince_complete '--columns --font --8px --9px --aspect --list-fonts --slide-limit --help --version -h -V' '--columns --slide-limit' art; }
_quince_render() { _quince_complete '--dump --dump-rgb --png --play --bps --columns --text --ansi --ice --blink --info --png-dir --jobs --force --font --8px --9px --aspect --list-fonts --help --version -h -V' '--bps --columns --jobs' ''; }

complete -F _quince quince
complete -F _quince_vga quince-vga
complete -F _quince_render quince-render
