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

#include <string>
#include <vector>

#include "Summary.h"

constexpr std::size_t maxLabelledJobs = 40;

std::string summaryPicture(const StudyJobs& jobs, const std::vector<JobSummary>& summaries, const SummaryTable& table);

#endif
