#!/usr/bin/env bash
# The bash completion of vantrel-cli, run as bash runs it: each case sets the words typed so
# far and checks what the completion offers. Usage: completion_test.sh VANTREL_CLI COMPLETION
set -euo pipefail
cli=$1
completion=$2
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$(realpath "$cli")" "$bin/vantrel-cli"
PATH=$bin:$PATH
# shellcheck source=/dev/null
source "$completion"

failed=0
# offers WANTED UNWANTED WORD...: the words typed (the last one being completed, as the
# shell keeps it, quotes and backslashes included) offer WANTED and never UNWANTED.
offers() {
    local wanted=$1 unwanted=$2
    shift 2
    COMP_WORDS=(vantrel-cli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vantrel_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}")
    if ! grep -qxF -- "$wanted" <<<"$got"; then
        echo "FAIL: '$*' does not offer '$wanted'; it offers:" >&2
        printf '  %s\n' "${COMPREPLY[@]}" >&2
        failed=1
    fi
    if [[ -n $unwanted ]] && grep -qxF -- "$unwanted" <<<"$got"; then
        echo "FAIL: '$*' offers '$unwanted'" >&2
        failed=1
    fi
}

offers status '' sta
offers restore '' --port /dev/ttyUSB0 ''
offers backup '' help b
offers --port --yes backup x.Nddt --
offers --dry-run '' restore x.Nddt --d
offers --exit-code '' diff a.Nddt b.Nddt --e
offers --version '' --
# Setting names come from the program's tables, their blanks escaped for the shell.
offers 'Main\ output\ music\ level' '' get 'Main\ output\ music\ l'
offers 'Main\ output\ music\ level=' '' --port /dev/ttyUSB0 set 'Main\ output\ music\ l'
offers 'Main output music level' '' get '"Main output music l'
offers SUB '' eq import --channel ''
offers apo rew --port /dev/ttyUSB0 eq export --channel Main --format a
offers call '' mode ''
# Units by name: the site file's names after --unit, and the word after a unit's name is no
# command.
site=$bin/site.json
printf '%s\n' '{"units": [{"name": "Hall B", "port": "/dev/ttyUSB0", "managementCode": "00000001"},' \
    '{"name": "Bar", "port": "/dev/ttyUSB1", "managementCode": "00000002"}]}' >"$site"
offers 'Hall\ B' '' --site "$site" diff unit x.Nddt --unit H
offers Bar '' --site "$site" --unit B
offers --exit-code '' --unit Bar diff unit x.Nddt --e
offers --unit '' diff unit x.Nddt --u
offers --all-units '' status --a
offers import '' eq ''
((failed == 0)) && echo "completion: every case offers what it should"
exit "$failed"
