// Dropped files and movies: the import driver the drop code hands dropped
// files to, and the services that come with movies when the system has a
// movie layer.
#pragma once

// Import into data sheets of dropped files (movie files go to the movie
// import first while movies run); pictures and movies dropped while another
// program is in front wait until ours comes forward.
void InstallDropImports();
// The movies' idle task, dropped movies and movie files, and the document
// info's movie list.
void InstallMovieImports();
