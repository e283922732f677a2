#!/usr/bin/perl
# Rewraps a page that po4a wrote so that mandoc's lint has nothing to say:
# po4a wraps a translated paragraph before it turns "-" back into "\-",
# which leaves lines a few bytes longer than 80, and it ends some request
# lines with a blank.  mandoc measures a line with every non-ASCII
# character spelt as its escape, \[u00E4] for "ä": eight bytes.  Only where roff fills the text does a line break
# move: a text line is split at a blank that neither ends an escape ("\ ")
# nor comes before a blank, "." or "'" (which would start a request or a
# break), so the page reads the same.  The line after .TP or .TQ is a
# tag, which ends at the end of its line: where a tag is split, its first
# part ends in \c, which joins the next line to it.
#
#   perl tidy.pl < page > tidied
use strict;
use warnings;

sub width {
    my ($text) = @_;
    my $characters = () = $text =~ /[\xC0-\xFF]/g;
    my $continuations = () = $text =~ /[\x80-\xBF]/g;
    return length($text) - $continuations + 7 * $characters;
}

my $filling = 1;
my $tag = 0;
while (my $line = <STDIN>) {
    chomp $line;
    $line =~ s/\s+$//;
    my $is_tag = $tag;
    $tag = $line =~ /^[.']\s*T[PQ]\b/;
    # Room for the blank and the \c that end a split tag's first part.
    my $limit = $is_tag ? 77 : 80;
    if ($line =~ /^[.']\s*(nf|EX)\b/) {
        $filling = 0;
    } elsif ($line =~ /^[.']\s*(fi|EE)\b/) {
        $filling = 1;
    }
    if ($filling && $line !~ /^[.']/) {
        while (width($line) > $limit) {
            # The last break that keeps the line within the limit, or else
            # the first break there is.
            my ($cut, $next);
            while ($line =~ /(?<=[^\\ ]) +(?=[^ .'])/g) {
                last if defined $cut && width(substr($line, 0, $-[0])) > $limit;
                ($cut, $next) = ($-[0], $+[0]);
            }
            last unless defined $cut;
            print $is_tag ? substr($line, 0, $cut) . " \\c" : substr($line, 0, $cut), "\n";
            $line = substr($line, $next);
        }
    }
    print "$line\n";
}
