// Dropped files and movies: the import driver the drop code hands dropped
// files to, and the services that come with movies when the system has a
// movie layer.
#pragma once

// Import into data sheets of dropped files (movie files go to the movie
// import first while movies run), drops on libraries and library items
// dropped as slides; pictures and movies dropped while another program is
// in front wait until ours comes forward. Called once movies have started
// or failed to: dropped movies become elements only while they run.
void InstallDropServices();
// Document Info's font list, and its movie list while movies run; called
// once movies have started or failed to.
void InstallDocumentInfoServices();
