#!/usr/bin/env bash
# Writes the man page of one of Pelkin's programs from its own help text, gzipped as Debian installs man pages.
# Usage: tools/make-man.sh PROGRAM_FILE NAME SUMMARY OUTPUT.1.gz
#   pelkin-cli: its --help, then a section per command from "pelkin-cli COMMAND --help".
#   pelkin:     its --help.
set -euo pipefail
(($# == 4)) || { echo "usage: make-man.sh PROGRAM_FILE NAME SUMMARY OUTPUT.1.gz" >&2; exit 2; }
program="$1" name="$2" summary="$3" output="$4"

# Help text as it is printed: troff's escape character and a leading dot or quote are made plain text.
verbatim() {
    echo ".nf"
    sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
    echo ".fi"
}

upper="$(tr '[:lower:]' '[:upper:]' <<<"$name")"
{
    echo ".TH $upper 1 \"\" \"Pelkin\" \"User Commands\""
    echo ".SH NAME"
    echo "$name \\- $summary"
    echo ".SH DESCRIPTION"
    "$program" --help | verbatim
    if [[ "$name" == pelkin-cli ]]; then
        echo ".SH COMMANDS"
        # The command list of the general help: two blanks, the name, then its summary.
        for command in $("$program" --help | sed -n 's/^  \([a-z]\+\)  .*/\1/p'); do
            echo ".SS $command"
            "$program" "$command" --help | verbatim
        done
    fi
    echo ".SH SEE ALSO"
    [[ "$name" == pelkin-cli ]] && echo "pelkin(1)" || echo "pelkin-cli(1)"
} | gzip -9n >"$output"
