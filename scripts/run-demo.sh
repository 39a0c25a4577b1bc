#!/usr/bin/env bash
echo "The updater is not yet available." >&2
exit 1
