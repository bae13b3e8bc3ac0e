#pragma once
// What the server layer registers for the models below it, called by the start-up (RegisterGame).

/// Lets the models send their requests (ModelRequests) through the server calls: ServerAPI.cpp.
void RegisterModelRequests();

/// Lets the guild models send their calls (GuildRequests) through the guild rows: ServerEndpointsGuild.cpp.
void RegisterGuildRequests();

/// Lets the tournament model send its calls (TournamentRequests): ServerEndpointsTournament.cpp.
void RegisterTournamentRequests();
