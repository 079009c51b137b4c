# bash completion for quince, quince-vga and quince-render: the options, and
# the names of files and folders (for quince-render's FILE, --png OUT.png and
# --play OUT.gif, --png-dir OUTDIR PATH...).

_quince_complete()
{
    local current=${COMP_WORDS[COMP_CWORD]}
    local options=$1
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
}

_quince() { _quince_complete '--font --list-fonts --pixels --help --version'; }
_quince_vga() { _quince_complete '--font --8px --9px --aspect --list-fonts --help --version'; }
_quince_render() { _quince_complete '--dump --dump-rgb --png --play --bps --text --ansi --ice --blink --info --png-dir --jobs --force --font --8px --9px --aspect --list-fonts --help --version'; }

complete -F _quince quince
complete -F _quince_vga quince-vga
complete -F _quince_render quince-render
