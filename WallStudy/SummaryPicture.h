#ifndef WALLSTUDY_SUMMARYPICTURE_H
#define WALLSTUDY_SUMMARYPICTURE_H

// summary.svg: the results of a study against the columns of its table.
// One row of panels per result that differs between jobs (per position its
// max and min, per time-history value the value), one panel per column of
// the table whose values are numbers and differ (the jobs in order when
// none does). Every point is a job: its tooltip names the job and the
// value, and in a study of at most maxLabelledJobs jobs a number beside it
// is that of the job in the list at the top. Jobs that did not finish are
// drawn pale. Every label is fitted to the room it has.
//
// A study of more than maxDrawnJobs jobs is drawn from a grid of cells of
// cellSize pixels over each panel's plot area: a mark per cell and series
// that holds jobs, apart for jobs finished and not, the larger the more
// jobs it holds, at the mean of its jobs (so that the jobs of one value of
// a parameter stay on its tick, as their points would), its tooltip their
// count, the range of their values and of x, and the jobs of its largest
// and smallest value. A ring marks the job of each series' largest and
// smallest value in the panel, where it is. So the picture's size is
// bounded by its panels and their cells, whatever the number of jobs.

#include <string>
#include <vector>

#include "Summary.h"

constexpr std::size_t maxLabelledJobs = 40;

/// The most jobs drawn one point each. Up to it a panel has at most two
/// points a job (max and min), some 0.4 MB at 2,000 jobs (6 MB for a study
/// of 24 panels, which a browser still opens), and its grid of cells
/// (about 2,300, each for jobs finished and not) would hold about as many
/// marks as there are points: the cells would save little. Past it the
/// points grow without bound (32 MB at 10,000 jobs) and hide each other.
constexpr std::size_t maxDrawnJobs = 2000;

/// The side of a cell, in pixels: less than a point is across (6 pixels),
/// so that any two jobs in a cell would have been drawn overlapping.
constexpr double cellSize = 4;

std::string summaryPicture(const StudyJobs& jobs, const std::vector<JobSummary>& summaries, const SummaryTable& table);

#endif
