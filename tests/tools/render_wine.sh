#!/usr/bin/env bash
# surface-render.exe under wine, run as a Windows user runs it, against its promises about the
# names it is given: names outside the code page written and named as given, one file under two
# spellings refused, the devices NUL and CON written directly.
# usage: render_wine.sh EMULATOR SURFACE-RENDER.EXE WORK-FOLDER
set -u
emulator=$1
exe=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# The reference picture, through a plain name.
(cd "$work" && "$emulator" "$exe" --png reference.png) || {
    echo "render_wine: the reference picture could not be written" >&2
    exit 1
}

passed=0
failed=0
# One row: its name; a set-up run in its fresh folder; the arguments (shell words, with
# redirections); how it runs (direct, or on a console: a terminal wine makes a console of); the
# exit status; a part of standard error ("" for none at all); a check run in the folder
# afterwards, with $out the run's standard output.
row() {
    local name=$1 setup=$2 args=$3 how=$4 expected=$5 says=$6 check=$7
    local dir="$work/$name" out="$work/$name.out" err="$work/$name.err" status
    mkdir "$dir"
    (cd "$dir" && eval "$setup")
    if [ "$how" = console ]; then
        (cd "$dir" && script -qec "$emulator $exe $args" /dev/null >"$out" 2>"$err")
    else
        (cd "$dir" && eval "\"\$emulator\" \"\$exe\" $args" >"$out" 2>"$err")
    fi
    status=$?
    local fault=""
    if [ "$status" != "$expected" ]; then
        fault="exit $status, not $expected"
    elif [ -z "$says" ] && [ -s "$err" ]; then
        fault="said something"
    elif [ -n "$says" ] && ! grep -qF -- "$says" "$err"; then
        fault="did not say '$says'"
    elif ! (cd "$dir" && out=$out && eval "$check"); then
        fault="check '$check' failed"
    fi
    if [ -z "$fault" ]; then
        passed=$((passed + 1))
    else
        echo "render_wine: $name: $fault; standard error: $(cat "$err")" >&2
        failed=$((failed + 1))
    fi
}

only() { [ "$(ls -A | tr '\n' ' ')" = "$1 " ]; }
nothing() { [ -z "$(ls -A)" ]; }

row NamesOutsideTheCodePage 'printf old > поверхность.png' '--png поверхность.png --trace 日本.txt' \
    direct 0 '' 'cmp -s поверхность.png ../reference.png && grep -q "^rect 0 0 358 313" 日本.txt &&
    only "поверхность.png 日本.txt"'
row NameOutsideTheCodePageInAMessage '' '--png нет/x.png' direct 1 \
    'surface-render: cannot write нет/x.png: No such file or directory' nothing
row CaseIsOneFile 'printf old > a.png' '--png a.png --trace A.PNG' direct 2 \
    "--trace: 'A.PNG' is the same file as --png 'a.png'" '[ "$(cat a.png)" = old ] && only a.png'
row CaseOfANewNameIsOneFile '' '--png new.png --trace NEW.PNG' direct 2 \
    "--trace: 'NEW.PNG' is the same file as --png 'new.png'" nothing
row HardLinksAreOneFile 'printf old > a.png && ln a.png b.png' '--png a.png --trace b.png' direct 2 \
    "--trace: 'b.png' is the same file as --png 'a.png'" '[ "$(cat b.png)" = old ] && only "a.png b.png"'
row NullDevice '' '--png NUL --trace nul' direct 2 "--trace: 'nul' is the same file as --png 'NUL'" \
    nothing
row NullDeviceWritten '' '--png NUL' direct 0 '' nothing
row ConsoleWritten '' '--trace CON' console 0 '' 'grep -q "rect 0 0 358 313" "$out" && nothing'

echo "render_wine: $passed passed, $failed failed"
[ "$failed" = 0 ]
