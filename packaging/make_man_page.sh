#!/usr/bin/env bash
# Writes the manual page of toycomputer from its --help text: the usage line becomes the
# synopsis, the first paragraph the description, the option table the options, and what
# follows the automation scripts' section; files and environment are added here.
# Usage: packaging/make_man_page.sh PROGRAM VERSION OUT.6
set -euo pipefail
program=${1:?usage: $0 PROGRAM VERSION OUT.6}
version=${2:?version}
out=${3:?output file}

"$program" --help | awk -v version="$version" '
function esc(s) {
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  sub(/^[.\x27]/, "\\\\\\&&", s)
  return s
}
BEGIN {
  print ".TH TOYCOMPUTER 6 \"\" \"toycomputer " version "\" \"Games\""
  print ".SH NAME"
  print "toycomputer \\- a toy computer full of little games for young children"
  part = "usage"
}
part == "usage" && /^Usage: / {
  sub(/^Usage: /, "")
  print ".SH SYNOPSIS"
  print ".B toycomputer"
  print "[\\fIoptions\\fR]"
  part = "description"; started = 0
  next
}
part == "description" {
  if ($0 ~ /^  -/) { part = "options"; print ".SH OPTIONS" }
  else if ($0 == "") { next }
  else {
    if (!started) { print ".SH DESCRIPTION"; started = 1 }
    print esc($0)
    next
  }
}
part == "options" {
  if ($0 == "") { part = "script"; next }
  if (match($0, /^  -[^ ]+( [^ ]+)?  +/)) {
    head = substr($0, 3, RLENGTH - 2); text = substr($0, RLENGTH + 1)
    sub(/ +$/, "", head)
    n = split(head, words, " ")
    print ".TP"
    line = "\\fB" esc(words[1]) "\\fR"
    if (n > 1) line = line " \\fI" esc(words[2]) "\\fR"
    print line
    print esc(text)
  } else {
    sub(/^ +/, ""); print esc($0)
  }
  next
}
part == "script" {
  if (!shown) { print ".SH AUTOMATION SCRIPTS"; shown = 1 }
  if ($0 ~ /^  /) {
    if (!table) { print ".PP"; print ".nf"; table = 1 }
    sub(/^  /, ""); print esc($0)
  } else {
    if (table) { print ".fi"; table = 0; print ".PP" }
    print esc($0)
  }
}
END {
  if (table) print ".fi"
  print ".SH FILES"
  print ".TP"
  print ".I ~/.local/share/toycomputer/"
  print "The data folder (under \\fB$XDG_DATA_HOME\\fR when that is set): \\fBprefs.json\\fR, the"
  print "preferences and progress, and \\fBwindow.json\\fR, the window\\(aqs size and fullscreen"
  print "state of the last run, beside the preference file in use."
  print ".TP"
  print ".I /usr/share/toycomputer/"
  print "The game\\(aqs content: scenes, prefabs, sounds and localized texts."
  print ".SH ENVIRONMENT"
  print ".TP"
  print ".B TOYCOMPUTER_CONTENT"
  print "The content folder, unless \\fB\\-\\-content\\fR is given."
  print ".TP"
  print ".B TOYCOMPUTER_PREFS"
  print "The preference file, unless \\fB\\-\\-prefs\\fR is given."
}' >"$out"
